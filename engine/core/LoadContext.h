#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fz {

class GameObject;

// What one file being built knows: its objects by id, and the references waiting
// for the whole file to exist. Template instances get a context of their own, so
// ids are local to the file that declares them.
class LoadContext {
public:
    explicit LoadContext(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }
    void addObject(const std::string& id, GameObject* object) { objects_[id] = object; }
    // "id" names an object of this file; "id/child/path" a descendant of it.
    GameObject* lookup(std::string_view reference) const;
    void resolveLater(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    void runFixups();

private:
    std::string fileName_;
    std::unordered_map<std::string, GameObject*> objects_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace fz
