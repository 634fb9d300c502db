#pragma once

#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace fz {

// Open fonts by (resource path, pixel size), kept for the run. A font that cannot be resolved
// falls back to the default face (logged once); one that cannot be opened gives null (logged
// once). Independent of any window, so text can be measured headless.
class Fonts {
public:
    static TTF_Font* get(std::string_view resourcePath, int pixelSize);
    static void clear();
};

}  // namespace fz
