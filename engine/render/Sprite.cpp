#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace fz {

namespace {

// Keyed by the resolved file path, so two resource paths that lead to one file share the sprite,
// with the name and settings of whichever loaded first.
std::unordered_map<std::string, std::shared_ptr<const Sprite>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites;
    return sprites;
}

bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// Width and height matter only for vectors, where 0 by 0 asks for the natural size. The caller
// owns the surface.
SDL_Surface* decode(const std::filesystem::path& file, bool vector, int width, int height) {
    if (!vector) return IMG_Load(file.string().c_str());
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    // The sized SVG loader leaves its source open, so it is closed here whether or not decoding
    // worked.
    SDL_RWclose(source);
    return surface;
}

// The size an SVG declares on its root element (width and height in pixels), as the rasteriser
// would make it at scale 1; nullopt when it does not declare both plainly.
std::optional<Vec2> declaredSvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Trimmed to the bytes really read. A root tag that does not end within them gives nullopt,
    // and the caller decodes the picture instead.
    head.resize(static_cast<size_t>(in.gcount()));
    size_t root = head.find("<svg");
    size_t end = root == std::string::npos ? root : head.find('>', root);
    if (end == std::string::npos) return std::nullopt;
    std::string_view tag = std::string_view(head).substr(root, end - root);
    auto attribute = [&](std::string_view name) -> std::optional<float> {
        // The leading space keeps "stroke-width" from matching "width".
        std::string key = " " + std::string(name) + "=\"";
        size_t at = tag.find(key);
        if (at == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(at + key.size());
        value = value.substr(0, value.find('"'));
        if (value.ends_with("px")) value.remove_suffix(2);
        float number = 0.0f;
        auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be a number: "64px" has lost its suffix and gives 64, while "100%"
        // leaves a character over and counts as undeclared.
        if (error != std::errc() || last != value.data() + value.size() || number <= 0.0f) {
            return std::nullopt;
        }
        return number;
    };
    auto width = attribute("width");
    auto height = attribute("height");
    if (!width || !height) return std::nullopt;
    return Vec2{std::ceil(*width), std::ceil(*height)};
}

// A shipped description is about 100 bytes and two levels deep.
constexpr DataLimits kSettingsLimits{16 * 1024, 16};

// Settings from "<path>.sprite.json"; the defaults when there is none.
SpriteSettings settingsFor(std::string_view resourcePath) {
    constexpr std::array<std::string_view, 1> kJson{".json"};
    auto file = Resources::find(std::string(resourcePath) + ".sprite", kJson);
    if (!file) return {};
    return parseSpriteSettings(files::readAllText(*file, kSettingsLimits.maxBytes).value_or(""),
                               file->string());
}

std::string lastSegment(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

SpriteSettings parseSpriteSettings(std::string_view text, std::string_view source) {
    SpriteSettings settings;
    try {
        if (std::string why = jsonLimitBreach(text, kSettingsLimits); !why.empty()) {
            throw std::length_error(why);
        }
        auto json = nlohmann::json::parse(text);
        if (!json.is_object()) throw std::invalid_argument("not a JSON object");
        // A number too large for a float reads as infinity; that is no size or fraction.
        auto number = [](const nlohmann::json& value) {
            float read = value.get<float>();
            if (!std::isfinite(read)) throw std::out_of_range("a number out of range");
            return read;
        };
        if (json.contains("pivot")) {
            settings.pivot = {number(json["pivot"].at(0)), number(json["pivot"].at(1))};
        }
        if (json.contains("pixelsPerUnit")) {
            float ppu = number(json["pixelsPerUnit"]);
            if (ppu > 0.0f) settings.pixelsPerUnit = ppu;
        }
        // Four edges, none negative.
        auto edges = [&](const nlohmann::json& e, const char* what) {
            SpriteBorder read{number(e.at(0)), number(e.at(1)), number(e.at(2)), number(e.at(3))};
            if (read.left < 0 || read.bottom < 0 || read.right < 0 || read.top < 0) {
                throw std::out_of_range(std::string("a negative ") + what + " edge");
            }
            return read;
        };
        if (json.contains("border")) settings.border = edges(json["border"], "border");
        if (json.contains("content")) settings.content = edges(json["content"], "content");
    } catch (const std::exception& e) {
        logError("sprite settings {}: {}", source, e.what());
        return {};
    }
    return settings;
}

Sprite::Sprite(std::filesystem::path file, std::string name, bool vector, Vec2 pixelSize,
               SpriteSettings settings)
    : file_(std::move(file)),
      name_(std::move(name)),
      vector_(vector),
      pixelSize_(pixelSize),
      settings_(settings) {
    // Ids are not reused, so a sprite reloaded after clearCache cannot pick up textures cached
    // under the old one's id.
    static std::uint64_t nextId = 1;
    id_ = nextId++;
    // Settings can also come straight from a caller, and size() divides by this value.
    if (settings_.pixelsPerUnit <= 0.0f) settings_.pixelsPerUnit = 100.0f;
}

std::shared_ptr<const Sprite> Sprite::load(std::string_view resourcePath) {
    constexpr std::array<std::string_view, 2> kExtensions{".svg", ".png"};
    auto file = Resources::find(resourcePath, kExtensions);
    if (!file) return nullptr;
    std::string key = file->string();
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    auto sprite = fromFile(*file, lastSegment(resourcePath), settingsFor(resourcePath));
    // A failure is not stored, so the next load tries the file again.
    if (sprite) cache()[key] = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::fromFile(const std::filesystem::path& file, std::string name,
                                               SpriteSettings settings) {
    bool vector = isSvg(file);
    // Textures are made later, per renderer, at the size drawn: a vector picture's natural size
    // is read from its root element, and only a picture that does not declare it is decoded.
    if (vector) {
        // A declared size skips decoding, so damage further into the file first shows up in
        // rasterize.
        if (auto size = declaredSvgSize(file)) {
            return std::make_shared<Sprite>(file, std::move(name), vector, *size, settings);
        }
    }
    SDL_Surface* surface = decode(file, vector, 0, 0);
    if (!surface) {
        logError("sprite {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return std::make_shared<Sprite>(file, std::move(name), vector, size, settings);
}

// Sprites still held elsewhere stay valid; the next load of their file makes a separate object.
void Sprite::clearCache() {
    cache().clear();
}

Bounds Sprite::bounds() const {
    Vec2 s = size();
    // The centre is the offset from the pivot to the middle. For 200 by 100 pixels at 100 per unit
    // and pivot (0.5, 0), the size is (2, 1), the centre (0, 0.5) and the extents (1, 0.5).
    return {scaled(Vec2{0.5f, 0.5f} - settings_.pivot, s), s * 0.5f};
}

SDL_Surface* Sprite::rasterize(float scale) const {
    // At least one pixel a side, since 0 would not mean an empty picture to the decoder: 64 by 4
    // at scale 0.1 rounds to 6 by 0 and becomes 6 by 1.
    int width = std::max(1, static_cast<int>(std::lround(pixelSize_.x * scale)));
    int height = std::max(1, static_cast<int>(std::lround(pixelSize_.y * scale)));
    SDL_Surface* surface = decode(file_, vector_, width, height);
    if (!surface) logError("sprite {}: {}", file_.string(), IMG_GetError());
    return surface;
}

}  // namespace fz
