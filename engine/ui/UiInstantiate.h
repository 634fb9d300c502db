#pragma once

#include <string_view>

namespace fz {

class GameObject;
class Transform;

// Makes a copy of a UI template under a parent, keeping the template's own layout
// (anchors and offsets), the way a list item or dialog part is added. Plain
// instantiate() places the copy by world position, which for a widget would move its
// anchoredPosition. Null (and a log line) when the template is missing.
GameObject* instantiateUi(std::string_view templatePath, Transform& parent);

}  // namespace fz
