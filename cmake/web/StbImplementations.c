/* The stb implementations the engine uses, compiled into the browser build (the
   desktop links Debian's compiled libstb instead). */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
