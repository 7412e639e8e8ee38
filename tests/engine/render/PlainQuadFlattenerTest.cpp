/*
 * Feeds overlapping flat-coloured rectangles, as untextured triangle lists, to the flattener
 * through Add and reads the result from Finish. The first test checks geometry and colour: the
 * pieces may not overlap, their areas must sum to the union, and sample points must show the
 * blended layers. The second checks draw order when one shape in the middle has to pass through
 * uncut.
 */
#include "engine/render/PlainQuadFlattener.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Two triangles starting at the minimum corner, so of each six vertices the first holds min and
// the third holds max. The tests read the flattener's output by the same layout.
void AddRect(std::vector<OverlayVertex>& to, vec2 min, vec2 max, vec4 color) {
  const OverlayVertex bl{min, vec2(0.0f), color};
  const OverlayVertex br{vec2(max.x, min.y), vec2(0.0f), color};
  const OverlayVertex tr{max, vec2(0.0f), color};
  const OverlayVertex tl{vec2(min.x, max.y), vec2(0.0f), color};
  to.insert(to.end(), {bl, br, tr, bl, tr, tl});
}

TEST(PlainQuadFlattener, OverlappingRectanglesComeOutDisjointCoveringTheirUnionInTheBlendedColours) {
  // A panel, a track over it, a fill over both, and a bar reaching past the panel.
  const vec4 panel(0.05f, 0.09f, 0.22f, 0.55f), track(1.0f, 1.0f, 1.0f, 0.5f), fill(0.2f, 0.6f, 1.0f, 1.0f),
      bar(0.9f, 0.3f, 0.3f, 0.7f);
  std::vector<OverlayVertex> in;
  AddRect(in, vec2(0.0f), vec2(100.0f, 40.0f), panel);
  AddRect(in, vec2(10.0f, 10.0f), vec2(90.0f, 20.0f), track);
  // Opaque, so it must hide panel and track entirely where it lies. Its right edge at 50.5 falls
  // between whole units.
  AddRect(in, vec2(10.0f, 10.0f), vec2(50.5f, 20.0f), fill);
  AddRect(in, vec2(80.0f, 30.0f), vec2(120.0f, 35.0f), bar);
  PlainQuadFlattener flattener;
  flattener.Add(in);
  std::vector<OverlayVertex> out;
  flattener.Finish(out);
  ASSERT_EQ(out.size() % 6, 0u);
  // Disjoint, and together exactly the union: every pixel is blended once.
  float area = 0.0f;
  for (std::size_t a = 0; a < out.size(); a += 6) {
    const vec2 min = out[a].position, max = out[a + 2].position;
    area += (max.x - min.x) * (max.y - min.y);
    for (std::size_t b = a + 6; b < out.size(); b += 6)
      EXPECT_FALSE(min.x < out[b + 2].position.x && out[b].position.x < max.x && min.y < out[b + 2].position.y &&
                   out[b].position.y < max.y)
          << "pieces " << a / 6 << " and " << b / 6 << " overlap";
  }
  // The panel gives 4000 and the bar adds only the part right of x = 100, 20 by 5, so 4100 in all.
  EXPECT_FLOAT_EQ(area, 100.0f * 40.0f + 20.0f * 5.0f);
  // The colour at a point is that of the layers there, blended in order.
  auto colorAt = [&](vec2 p) {
    for (std::size_t a = 0; a < out.size(); a += 6)
      if (p.x > out[a].position.x && p.x < out[a + 2].position.x && p.y > out[a].position.y &&
          p.y < out[a + 2].position.y)
        return out[a].color;
    // No real colour is negative, so a point that no piece covers fails its comparison.
    return vec4(-1.0f);
  };
  const auto near = [](vec4 a, vec4 b) { return glm::all(glm::lessThan(glm::abs(a - b), vec4(1e-5f))); };
  EXPECT_TRUE(near(colorAt(vec2(5.0f, 5.0f)), panel));
  EXPECT_TRUE(near(colorAt(vec2(60.0f, 15.0f)), PlainQuadFlattener::Compose(panel, track)));
  EXPECT_TRUE(near(colorAt(vec2(20.0f, 15.0f)), fill));
  EXPECT_TRUE(near(colorAt(vec2(85.0f, 32.0f)), PlainQuadFlattener::Compose(panel, bar)));
  EXPECT_TRUE(near(colorAt(vec2(110.0f, 32.0f)), bar));
}

TEST(PlainQuadFlattener, ATriangleThatIsNoPlainRectangleStaysBetweenTheLayersBeforeAndAfterIt) {
  std::vector<OverlayVertex> in;
  AddRect(in, vec2(0.0f), vec2(10.0f), vec4(1.0f, 0.0f, 0.0f, 0.5f));
  // Colour varying across it: drawn as it comes.
  AddRect(in, vec2(2.0f), vec2(8.0f), vec4(0.0f, 1.0f, 0.0f, 0.5f));
  // Changes only the top left corner of the second rectangle, so its second triangle has mixed
  // colours while its first stays uniform.
  in.back().color = vec4(0.0f, 0.0f, 1.0f, 0.5f);
  AddRect(in, vec2(4.0f), vec2(6.0f), vec4(1.0f, 1.0f, 1.0f, 0.5f));
  PlainQuadFlattener flattener;
  flattener.Add(in);
  std::vector<OverlayVertex> out;
  flattener.Finish(out);
  // Three rectangles of six vertices each: the red one is not cut although the others lie over it.
  // Vertex 11 is then the recoloured corner, and 12 starts the white rectangle.
  ASSERT_EQ(out.size(), 18u);
  EXPECT_EQ(out[0].color, vec4(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(out[11].color, vec4(0.0f, 0.0f, 1.0f, 0.5f));
  EXPECT_EQ(out[12].color, vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

}  // namespace
}  // namespace engine
