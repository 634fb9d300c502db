/*
 * Opens fonts on demand and keeps them in one process-wide cache keyed by path and pixel size. A
 * failed open is stored as null too, so it is not tried again until the cache is cleared.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/io/Log.h"
#include "engine/render/FontResolver.h"

namespace fz {

namespace {

struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*, std::less<>> open;
    std::set<std::string, std::less<>> reported;

    ~FontCache() { close(); }
    void close() {
        for (auto& [key, font] : open) {
            if (font) TTF_CloseFont(font);
        }
        open.clear();
    }
    // Each problem is reported once per run, not once per frame.
    void reportOnce(const std::string& key, const std::string& line) {
        if (reported.insert(key).second) logError("{}", line);
    }
};

FontCache& cache() {
    static FontCache fonts;
    return fonts;
}

TTF_Font* openFont(std::string_view resourcePath, int pixelSize) {
    // SDL_ttf starts with the first font asked for, so callers need no setup of their own.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        cache().reportOnce("init", std::string("text: ") + TTF_GetError());
        return nullptr;
    }
    std::optional<FontFace> face = FontResolver::resolve(resourcePath);
    if (!face) {
        cache().reportOnce(std::string(resourcePath),
                           "font '" + std::string(resourcePath) + "' not found, using the default");
        face = FontResolver::fallback();
    }
    TTF_Font* font = TTF_OpenFontIndex(face->file.string().c_str(), pixelSize, face->index);
    if (!font) {
        // Keyed by file without the size, so one bad file asked for at several sizes logs a single
        // line.
        cache().reportOnce(face->file.string(),
                           "font " + face->file.string() + ": " + TTF_GetError());
    }
    return font;
}

}  // namespace

TTF_Font* Fonts::get(std::string_view resourcePath, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    auto key = std::make_pair(std::string(resourcePath), pixelSize);
    auto& open = cache().open;
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* font = openFont(resourcePath, pixelSize);
    open.emplace(std::move(key), font);
    return font;
}

// Closes the fonts, so pointers handed out by get() before this are dead. Forgetting the reports
// and the null entries lets failed fonts be tried, and logged, again.
void Fonts::clear() {
    cache().close();
    cache().reported.clear();
}

}  // namespace fz
