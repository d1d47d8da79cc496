/*
 * Turns JSON text into a tree of object descriptions, then builds scene objects from that tree as
 * often as asked. Loading runs in stages: load() reads the file, parse() makes the JSON document,
 * and read() checks it and fills the descriptions; an error at any stage is returned before an
 * asset exists. Instantiating walks the finished tree and clones its components, so the tree
 * itself stays unchanged and copies of an asset can share it.
 */
#include "platform/scene/UiAsset.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tovos::platform {

// The parsed form of one object and its subtree. It owns its component prototypes through
// unique_ptr, so it can be moved but not copied.
struct ObjectDescription {
    std::string name;
    bool active = true;
    bool keep = false;
    Vec3 position;
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<Component>> components;  // prototypes, cloned per instance
    std::vector<ObjectDescription> children;
};

namespace {

// The root counts as depth 0, so depth 64 is still accepted and a chain of 65 objects is the
// longest that loads. The limit bounds the recursion in readObject() and, through it, in create().
constexpr int kMaxDepth = 64;

void readObject(FieldReader& fields, const ComponentRegistry& registry, int depth,
                ObjectDescription& out) {
    if (!fields.isObject()) {
        fields.fail("expected an object");
        return;
    }
    if (depth > kMaxDepth) {
        fields.fail("objects nested too deep");
        return;
    }
    out.name = fields.string("name");
    out.active = fields.boolean("active", true);
    out.keep = fields.boolean("keep", false);
    out.position = fields.vec3("position", {});
    out.rotation = fields.number("rotation", 0.0f);
    out.scale = fields.vec3("scale", {1.0f, 1.0f, 1.0f});
    for (FieldReader& c : fields.array("components", false)) {
        // Tested at the start of each pass, so reading stops after the first failure. A failure in
        // the last element leaves the loop normally and is caught by the final ok() test in
        // read(), which discards the partly filled tree.
        if (!fields.ok()) {
            return;
        }
        if (!c.isObject()) {
            c.fail("expected a component object");
            return;
        }
        if (auto component = registry.read(c)) {
            out.components.push_back(std::move(component));
        }
    }
    for (FieldReader& child : fields.array("children", false)) {
        if (!fields.ok()) {
            return;
        }
        // The child is filled in place. The reference from emplace_back() stays valid because the
        // recursive call adds only to the child's own vectors, and the next sibling is added after
        // it returns.
        readObject(child, registry, depth + 1, out.children.emplace_back());
    }
}

ObjectHandle create(Scene& scene, const ObjectDescription& description, ObjectHandle parent) {
    const ObjectHandle handle = scene.create(description.name, parent);
    SceneObject& object = *scene.get(handle);
    object.setLocalPosition(description.position);
    object.setLocalRotation(description.rotation);
    object.setLocalScale(description.scale);
    object.setKeepAcrossSceneChanges(description.keep);
    // Set before components are added, because a component becomes live at once on an active
    // object. In this order, components of an object described as inactive don't start, and the
    // others start with the transform already in place.
    object.setActive(description.active);
    for (const auto& component : description.components) {
        // The prototype stays with the description; handing it over instead would leave nothing
        // for the next instance.
        object.addComponent(component->clone());
    }
    // Children come last, so this object's components are attached before any child exists.
    for (const ObjectDescription& child : description.children) {
        create(scene, child, handle);
    }
    return handle;
}

Result<nlohmann::json> parseJson(std::string_view fileName, std::string_view text) {
    // The parser's exception carries the byte offset; it never leaves this function.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return Error{std::string(fileName) + ": invalid JSON: " + e.what()};
    }
}

Result<std::string> readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, so offsets in parse errors match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{path + ": cannot open the file"};
    }
    std::ostringstream text;
    // An empty file gives an empty string here and is reported later as invalid JSON.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Result<UiAsset> UiAsset::parse(std::string_view fileName, std::string_view text,
                               const ComponentRegistry& registry) {
    auto document = parseJson(fileName, text);
    if (!document) {
        return document.error();
    }
    return read(fileName, document.value(), registry);
}

Result<UiAsset> UiAsset::read(std::string_view fileName, const nlohmann::json& document,
                              const ComponentRegistry& registry) {
    FieldReader fields(document, std::string(fileName));
    auto root = std::make_shared<ObjectDescription>();
    readObject(fields, registry, 0, *root);
    if (!fields.ok()) {
        return fields.error();
    }
    return UiAsset(std::move(root));
}

Result<UiAsset> UiAsset::load(const std::string& path, const ComponentRegistry& registry) {
    auto text = readFile(path);
    if (!text) {
        return text.error();
    }
    // The path doubles as the file name in error messages.
    return parse(path, text.value(), registry);
}

const std::string& UiAsset::rootName() const {
    return m_root->name;
}

ObjectHandle UiAsset::instantiate(Scene& scene, ObjectHandle parent) const {
    return create(scene, *m_root, parent);
}

Result<SceneFile> SceneFile::parse(std::string_view fileName, std::string_view text,
                                   const ComponentRegistry& registry) {
    auto document = parseJson(fileName, text);
    if (!document) {
        return document.error();
    }
    return read(fileName, document.value(), registry);
}

Result<SceneFile> SceneFile::read(std::string_view fileName, const nlohmann::json& document,
                                  const ComponentRegistry& registry) {
    FieldReader fields(document, std::string(fileName));
    auto roots = std::make_shared<std::vector<ObjectDescription>>();
    for (FieldReader& object : fields.array("objects")) {
        if (!fields.ok()) {
            break;
        }
        // Each root starts again at depth 0, so the nesting limit applies per root and not to the
        // file as a whole.
        readObject(object, registry, 0, roots->emplace_back());
    }
    if (!fields.ok()) {
        return fields.error();
    }
    return SceneFile(std::move(roots));
}

Result<SceneFile> SceneFile::load(const std::string& path, const ComponentRegistry& registry) {
    auto text = readFile(path);
    if (!text) {
        return text.error();
    }
    return parse(path, text.value(), registry);
}

std::vector<ObjectHandle> SceneFile::instantiate(Scene& scene) const {
    std::vector<ObjectHandle> created;
    for (const ObjectDescription& root : *m_roots) {
        // The unset parent makes each object a scene root. A root is built with its whole subtree
        // before the next one starts, so its components can't find later roots while being
        // attached.
        created.push_back(create(scene, root, {}));
    }
    return created;
}

}  // namespace tovos::platform
