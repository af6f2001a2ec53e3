// How the UI's quads are split among its programs and draw calls. Pure choices, tested
// without a window.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/QuadRuns.h"

namespace desktop_test {
namespace {

using app::desktop::Quad;
using app::desktop::QuadFill;
using app::desktop::QuadRun;
using app::desktop::QuadRuns;
using app::desktop::QuadShader;

// The other helpers start from this quad and change one property, so a differing program can be
// traced to that property. The coverage flag is what separates text from a picture when both have
// a texture.
Quad plain(unsigned texture = 0, bool coverage = false) {
    Quad quad;
    quad.rect = {0, 0, 40, 20};
    quad.texture = texture;
    quad.textureIsCoverage = coverage;
    return quad;
}

Quad rounded(unsigned texture = 0) {
    Quad quad = plain(texture);
    quad.cornerRadius = 6;
    return quad;
}

Quad partlyFilled(QuadFill::Method method) {
    Quad quad = plain();
    quad.fill.method = method;
    // Half is clearly a partial fill, so the method in each case has a visible effect to draw.
    quad.fill.amount = 0.5f;
    return quad;
}

TEST(QuadRunsTest, OnlyRoundedCornersAndPartialFillsTakeTheShapedProgram) {
    Quad turned = plain();
    turned.rotation = 30;
    Quad shaded = plain();
    shaded.shading = 0.1f;
    struct Case {
        const char* what;
        Quad quad;
        QuadShader shader;
    };
    // Shape takes precedence over texture: the rounded picture has texture 7 like the plain
    // picture, yet needs the shaped program. Rotation and shading alone leave a quad flat.
    const Case cases[] = {
        {"plain colour", plain(), QuadShader::Flat},
        {"turned", turned, QuadShader::Flat},
        {"shaded", shaded, QuadShader::Flat},
        {"text", plain(7, true), QuadShader::Text},
        {"picture", plain(7), QuadShader::Picture},
        {"rounded colour", rounded(), QuadShader::Shaped},
        {"rounded picture", rounded(7), QuadShader::Shaped},
        {"horizontal fill", partlyFilled(QuadFill::Method::Horizontal), QuadShader::Shaped},
        {"vertical fill", partlyFilled(QuadFill::Method::Vertical), QuadShader::Shaped},
        {"radial fill", partlyFilled(QuadFill::Method::Radial), QuadShader::Shaped},
    };
    for (const Case& c : cases) EXPECT_EQ(app::desktop::shaderFor(c.quad), c.shader) << c.what;
}

TEST(QuadRunsTest, ConsecutiveQuadsShareACallUntilTheProgramOrTextureChanges) {
    QuadRuns runs;
    // Two panels, then the labels of one text texture, then another texture, a rounded panel
    // under a picture-less rounded knob, and a plain panel again.
    const Quad quads[] = {plain(),        plain(),    plain(3, true), plain(3, true),
                          plain(4, true), rounded(5), rounded(),      plain()};
    for (const Quad& quad : quads) runs.add(quad);
    const std::vector<QuadRun>& made = runs.runs();
    struct Expected {
        QuadShader shader;
        unsigned texture;
        int first, count;
    };
    // Quad 6 has texture 0 but joins the run of quad 5, which keeps texture 5: a shaped quad
    // without a picture need not break the call. Quad 7 matches the first run's program and
    // texture, yet starts a new one, since merging across the quads between them would change the
    // drawing order.
    const Expected expected[] = {{QuadShader::Flat, 0, 0, 2},
                                 {QuadShader::Text, 3, 2, 2},
                                 {QuadShader::Text, 4, 4, 1},
                                 {QuadShader::Shaped, 5, 5, 2},
                                 {QuadShader::Flat, 0, 7, 1}};
    // A fatal check, because the loop below indexes the expected array by the number of runs made.
    ASSERT_EQ(made.size(), std::size(expected));
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].shader, expected[i].shader) << i;
        EXPECT_EQ(made[i].texture, expected[i].texture) << i;
        EXPECT_EQ(made[i].firstQuad, expected[i].first) << i;
        EXPECT_EQ(made[i].quadCount, expected[i].count) << i;
    }
    runs.clear();
    EXPECT_TRUE(runs.runs().empty());
    runs.add(plain(9));
    ASSERT_EQ(runs.runs().size(), 1u);
    // Clearing must restart the quad numbering as well as empty the list; otherwise this run would
    // begin at 8, past the quads of the new frame.
    EXPECT_EQ(runs.runs()[0].firstQuad, 0);
}

}  // namespace
}  // namespace desktop_test
