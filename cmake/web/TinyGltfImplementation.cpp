// tinygltf's implementation, compiled into the browser build (the desktop links
// Debian's compiled libtinygltf instead). stb's implementations come from
// StbImplementations.c.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
