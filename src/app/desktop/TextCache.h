#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace app::desktop {

// Text drawn with SDL2_ttf in DejaVu Sans, kept as GL textures (white glyphs; the painter
// tints them) until they go unused for a while. A missing font file means no text, reported
// once, rather than no game.
class TextCache {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Picture {
        GLuint texture = 0;
        int width = 0, height = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool available() const { return available_; }
    enum class Align { Left, Centre, Right };
    // The text at a pixel size, wrapped at wrapWidth pixels (lines aligned as given) when that
    // is above 0.
    const Picture& picture(std::string_view text, int pixelSize, int wrapWidth, bool bold,
                           Align align = Align::Left);
    // The width in pixels of one line of text.
    int lineWidth(std::string_view text, int pixelSize, bool bold);
    int lineHeight(int pixelSize, bool bold);
    // Drops textures unused for a while; once a frame.
    void endFrame();

private:
    struct Key {
        std::string text;
        int size, wrap;
        bool bold;
        Align align;
    };
    struct KeyView {
        std::string_view text;
        int size, wrap;
        bool bold;
        Align align;
    };
    struct Order {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.wrap != b.wrap) return a.wrap < b.wrap;
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.align != b.align) return a.align < b.align;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        Picture picture;
        std::int64_t lastUsed = 0;
    };

    _TTF_Font* font(int pixelSize, bool bold);
    Picture render(std::string_view text, int pixelSize, int wrapWidth, bool bold, Align align);

    bool started_ = false;
    bool available_ = false;
    std::map<int, _TTF_Font*> fonts_;  // by pixel size, bold ones negative
    std::map<Key, Entry, Order> pictures_;
    std::int64_t frame_ = 0;
    Picture none_;
};

}  // namespace app::desktop
