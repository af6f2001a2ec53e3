/*
 * Renders text to OpenGL textures with SDL_ttf and keeps them for reuse. picture looks up a text
 * with its size, wrapping, weight and alignment, and calls render when there is no entry yet;
 * render gets its typeface from font, which keeps opened fonts too. Each use stamps the entry with
 * the current frame, and endFrame advances that count and deletes textures left unused for too
 * long. The GL context must therefore be current for picture, endFrame and the destructor.
 */
#include "app/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace app::desktop {
namespace {

// Long enough that a label shown every other frame keeps its texture.
constexpr std::int64_t kFramesKept = 120;
constexpr int kLargestSize = 400;

}  // namespace

TextCache::TextCache() {
    // SDL2_ttf counts its users, so each cache starts and ends it once.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "citygame: no text: %s\n", TTF_GetError());
        return;
    }
    started_ = true;
    // Opening one regular font is the test for whether text works at all. If it fails, picture
    // hands out none_ and the measuring methods use their fallbacks.
    available_ = font(16, false) != nullptr;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.picture.texture);
    // Fonts have to be closed before TTF_Quit. Sizes that failed to open are stored as null and
    // skipped.
    for (auto& [size, opened] : fonts_)
        if (opened) TTF_CloseFont(opened);
    if (started_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kLargestSize);
    // One integer holds both size and weight: 16 is regular and -16 bold. The clamp to at least 1
    // matters here, since 0 has no negative to tell the two apart.
    const int key = bold ? -pixelSize : pixelSize;
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(bold ? kBoldFontPath : kFontPath, pixelSize);
    // Without a bold font, bold text appears in the regular one.
    if (!opened && bold) opened = TTF_OpenFont(kFontPath, pixelSize);
    if (!opened)
        std::fprintf(stderr, "citygame: no text: %s\n", TTF_GetError());
    else
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    // A failure is stored as well, so a missing font is not opened again, nor reported again, on
    // each call.
    fonts_[key] = opened;
    return opened;
}

TextCache::Picture TextCache::render(std::string_view text, int pixelSize, int wrapWidth, bool bold,
                                     Align align) {
    TTF_Font* face = font(pixelSize, bold);
    if (!face || text.empty()) return {};
    // The alignment is a setting of the font, which is shared by all texts of this size and
    // weight, so it is set anew before each rendering.
    TTF_SetFontWrappedAlign(face, align == Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    // A string_view need not end in a zero byte, which SDL_ttf relies on.
    const std::string line(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(face, line.c_str(), white,
                                                              static_cast<Uint32>(wrapWidth))
                             : TTF_RenderUTF8_Blended(face, line.c_str(), white);
    if (!drawn) return {};
    // Bytes in R, G, B, A order whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    Picture picture{0, rgba->w, rgba->h};
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, and the pitch counts bytes where GL wants pixels: a pitch of 416
    // means 104 pixels a row, even if the picture is 101 wide. It is set back to 0 below so that
    // later uploads are read as tightly packed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The texture has no mipmaps, and GL's default minifying filter would need them to sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return picture;
}

// The returned reference points into the cache entry, which endFrame may remove, so it should not
// be kept across frames.
const TextCache::Picture& TextCache::picture(std::string_view text, int pixelSize, int wrapWidth,
                                             bool bold, Align align) {
    if (!available_) return none_;
    // This also lets the same line asked for with different alignments share one entry.
    if (wrapWidth <= 0) align = Align::Left;  // one line: placing it is the caller's
    const KeyView key{text, pixelSize, wrapWidth, bold, align};
    auto found = pictures_.find(key);
    // The new key owns a copy of the text, since the caller's view may not outlive the call. An
    // empty picture from a failed rendering is stored too, which avoids trying again every frame.
    if (found == pictures_.end())
        found = pictures_
                    .emplace(Key{std::string(text), pixelSize, wrapWidth, bold, align},
                             Entry{render(text, pixelSize, wrapWidth, bold, align), frame_})
                    .first;
    found->second.lastUsed = frame_;
    return found->second.picture;
}

int TextCache::lineWidth(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* face = available_ ? font(pixelSize, bold) : nullptr;
    if (!face || text.empty()) return 0;
    int width = 0, height = 0;
    TTF_SizeUTF8(face, std::string(text).c_str(), &width, &height);
    return width;
}

// Without a font the pixel size stands in, so that layouts still get a sensible line height.
int TextCache::lineHeight(int pixelSize, bool bold) {
    TTF_Font* face = available_ ? font(pixelSize, bold) : nullptr;
    return face ? TTF_FontLineSkip(face) : pixelSize;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto at = pictures_.begin(); at != pictures_.end();) {
        // An entry last used in frame 100 is still kept when the count reaches 220 and goes at
        // 221. erase returns the next entry, so the loop advances by itself only when nothing was
        // removed.
        if (frame_ - at->second.lastUsed > kFramesKept) {
            glDeleteTextures(1, &at->second.picture.texture);
            at = pictures_.erase(at);
        } else {
            ++at;
        }
    }
}

}  // namespace app::desktop
