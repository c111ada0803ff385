/*
 * Holds a scene's components, button handlers and controller against what the component code
 * declares, and gathers the problems instead of stopping at the first. A component lists its
 * fields, handlers and lookups by calling back into an object passed to it, so CheckingFields can
 * serve both to check a scene file and to fill a live component. check_components makes a probe
 * component for each entry of a known type, runs its fields through CheckingFields and then asks
 * the same probe for its needs. The names, bindings and component counts in the context must be
 * gathered before these checks run. apply_fields uses the same field code with the caller's
 * resolver and, if given, a catalogue of translations.
 */
#include "stage/scene_checks.h"

#include <limits>

#include "stage/catalogue.h"
#include "stage/component.h"
#include "stage/scene_needs.h"
#include "stage/scene_text.h"
#include "stage/sprite_catalog.h"

namespace stage {
namespace loader {
namespace {

using nlohmann::json;

// A component's fields have no range of the scene format: they only must fit their C++ type.
constexpr Range any_int{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
// The lower end is the negated maximum because min() of a float type is its smallest positive
// normal value, not its most negative one.
constexpr Range any_float{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

// Checks a component's fields against what it declares, resolving names against the file.
class CheckingFields final : public Fields {
public:
    // The values, resolver and problems are kept by reference and must outlive this object.
    // Without scene_refs no scene references are collected, and without texts a translatable text
    // keeps its source wording.
    CheckingFields(const json& values, const Resolver& resolve, Problems& problems, std::string path,
                   std::vector<SceneData::Reference>* scene_refs = nullptr, const Catalogue* texts = nullptr)
        : values_(values), resolve_(resolve), problems_(problems), path_(std::move(path)), scene_refs_(scene_refs),
          texts_(texts) {}

    // A field the file leaves out keeps the component's own default, while an explicit null clears
    // it. A value of the wrong type is reported and changes nothing.
    void object(std::string_view name, StageObject*& ref) override {
        if (const json* v = take(name)) {
            if (v->is_null()) ref = nullptr;
            else if (!v->is_string()) problem(name, "must be an object name");
            else ref = named(name, v->get<std::string>());
        }
    }
    void objects(std::string_view name, std::vector<StageObject*>& refs) override {
        if (const json* v = take(name)) {
            if (!v->is_array()) return problem(name, "must be a list of object names");
            refs.clear();
            for (const json& e : *v) {
                if (!e.is_string()) return problem(name, "must be a list of object names");
                // A name that does not resolve is reported but still takes its place as a null
                // entry, so the positions match those in the file.
                refs.push_back(named(name, e.get<std::string>()));
            }
        }
    }
    // A text field may be marked translatable; with the game's texts it takes their translation.
    void text(std::string_view name, std::string& value) override {
        if (const json* v = take(name)) {
            std::string why;
            const auto text = scene_text(*v, why);
            if (!text) return problem(name, why);
            value = text->translatable && texts_ ? std::string(texts_->tr_ctx(text->context, text->text)) : text->text;
        }
    }
    void texts(std::string_view name, std::vector<std::string>& values) override {
        if (const json* v = take(name)) {
            if (!v->is_array()) return problem(name, "must be a list of texts");
            // Gathered in a separate list, so a bad entry halfway leaves the component's values as
            // they were.
            std::vector<std::string> read;
            for (const json& e : *v) {
                if (!e.is_string()) return problem(name, "must be a list of texts");
                read.push_back(e.get<std::string>());
            }
            values = std::move(read);
        }
    }
    void integer(std::string_view name, int& value) override {
        if (const json* v = take(name)) field(*v, name).as_number(value, any_int);
    }
    void number(std::string_view name, float& value) override {
        if (const json* v = take(name)) field(*v, name).as_number(value, any_float);
    }
    void boolean(std::string_view name, bool& value) override { typed(name, value, &json::is_boolean, "true or false"); }
    void vector(std::string_view name, Vec3& value) override {
        if (const json* v = take(name)) field(*v, name).as_vec(value, any_float);
    }
    void scene(std::string_view name, SceneRef& ref) override {
        if (const json* v = take(name)) {
            // A reference carries either a load name with index -1 or an index with an empty name.
            // The index is compared in 64 bits before it is narrowed to int, and the unsigned test
            // turns away negative numbers and fractions.
            if (v->is_string() && !v->get<std::string>().empty()) ref = {v->get<std::string>(), -1};
            else if (v->is_number_unsigned() && v->get<std::uint64_t>() <= max_scene_index) ref = {"", v->get<int>()};
            else return problem(name, "must be a scene's load name or its index (0 to " + std::to_string(max_scene_index) + ")");
            // Reached only by an accepted value; the path goes along so that a later complaint can
            // point at the field.
            if (scene_refs_) scene_refs_->push_back({ref, path_ + ".fields." + std::string(name)});
        }
    }
    // The component gets the position of the word in its list: with "left" and "right" allowed,
    // "right" sets 1. A value that is no string falls through to the same message as an unknown
    // word, and index stays as it was.
    void choice(std::string_view name, int& index, const std::vector<std::string_view>& values) override {
        if (const json* v = take(name)) {
            if (v->is_string())
                for (std::size_t i = 0; i < values.size(); ++i)
                    if (values[i] == v->get<std::string>()) {
                        index = static_cast<int>(i);
                        return;
                    }
            std::string list;
            for (auto n : values) list += std::string(list.empty() ? "" : ", ") + "\"" + std::string(n) + "\"";
            problem(name, "must be one of " + list);
        }
    }

    // Must run after the component has declared its fields: a name counts as known once take has
    // been asked for it, so any earlier every field in the file would be reported.
    void report_unknown() const {
        for (const auto& [k, v] : values_.items())
            if (!seen_.contains(k)) problems_.add(path_ + ".fields: the component has no field \"" + k + "\"");
    }

private:
    // Marks the name as declared even when the file does not set it. The pointer returned leads
    // into the values and is null for an absent field.
    const json* take(std::string_view name) {
        const std::string key(name);
        seen_.insert(key);
        return values_.contains(key) ? &values_.at(key) : nullptr;
    }
    Reader field(const json& v, std::string_view name) const {
        return Reader(v, path_ + ".fields." + std::string(name), problems_);
    }
    template <class T>
    void typed(std::string_view name, T& value, bool (json::*is)() const noexcept, const char* what) {
        if (const json* v = take(name)) {
            // The type test comes before get, which throws on a JSON value of another type.
            if (((*v).*is)()) value = v->get<T>();
            else problem(name, std::string("must be ") + what);
        }
    }
    StageObject* named(std::string_view field, const std::string& object) {
        StageObject* o = nullptr;
        if (!resolve_(object, o)) problem(field, "names no object \"" + object + "\" of this scene");
        return o;
    }
    void problem(std::string_view field, const std::string& what) {
        problems_.add(path_ + ".fields." + std::string(field) + ": " + what);
    }

    const json& values_;
    const Resolver& resolve_;
    Problems& problems_;
    std::string path_;
    std::vector<SceneData::Reference>* scene_refs_;
    const Catalogue* texts_;
    std::set<std::string> seen_;
};

// Finds the name under which a component declares one of its object fields.
class FieldName final : public Fields {
public:
    // Takes the address of a member inside a component. The component passes its members by
    // reference when it declares them, so the one at this address gives the name. This works only
    // when the same component instance is asked.
    explicit FieldName(const StageObject* const* field) : field_(field) {}
    std::string found;

    void object(std::string_view name, StageObject*& ref) override {
        if (&ref == field_) found = name;
    }
    void objects(std::string_view, std::vector<StageObject*>&) override {}
    void text(std::string_view, std::string&) override {}
    void texts(std::string_view, std::vector<std::string>&) override {}
    void integer(std::string_view, int&) override {}
    void number(std::string_view, float&) override {}
    void boolean(std::string_view, bool&) override {}
    void vector(std::string_view, Vec3&) override {}
    void scene(std::string_view, SceneRef&) override {}
    void choice(std::string_view, int&, const std::vector<std::string_view>&) override {}

private:
    const StageObject* const* field_;
};

// Holds what a component's script looks up against the file.
class NeedsCheck final : public SceneNeeds {
public:
    // The probe must be the very component whose needs are being asked, because field recognises a
    // member by its address.
    NeedsCheck(Context& ctx, Component& probe, const ComponentData& data) : ctx_(ctx), probe_(probe), data_(data) {}

    void object(std::string_view name, std::string_view what) override {
        if (!ctx_.names.contains(std::string(name)))
            problem(std::string(what) + " names no object \"" + std::string(name) + "\" of this scene");
    }
    void sprite(std::string_view name, std::string_view what) override {
        // Noted as used by the scene whether or not the manifest has it.
        ctx_.sprites.insert(std::string(name));
        if (!ctx_.checks.sprites.contains(std::string(name)))
            problem(std::string(what) + " names no sprite \"" + std::string(name) + "\" in the sprite manifest");
    }
    void path(std::string_view name, std::string_view what) override {
        if (!ctx_.paths.contains(std::string(name)))
            problem(std::string(what) + " names no path \"" + std::string(name) + "\" of this scene");
    }
    void animation(std::string_view id, std::string_view what) override {
        if (!ctx_.animations.contains(std::string(id)))
            problem(std::string(what) + " names no scene animation \"" + std::string(id) + "\" of this scene");
    }
    // Works back from the member to its declared name, then looks that name up in the scene data.
    // A null counts as not set, as does a missing entry; whether a string names a real object is
    // left to CheckingFields, which has already looked.
    void field(StageObject* const& field, std::string_view what) override {
        FieldName finder(&field);
        probe_.fields(finder);
        if (finder.found.empty()) return problem(std::string(what) + " reads a field the component does not declare");
        const auto it = data_.fields.find(finder.found);
        if (it == data_.fields.end() || !it->is_string())
            problem(std::string(what) + " reads the field \"" + finder.found + "\", which the scene does not set");
    }
    std::vector<std::string> buttons_running(std::string_view handler) const override {
        std::vector<std::string> out;
        // Matches on the handler name alone, whichever component the binding names, and lists an
        // object once for each matching binding.
        for (const Context::Binding& b : ctx_.bindings)
            if (b.handler == handler) out.push_back(b.object);
        return out;
    }

private:
    void problem(const std::string& what) { ctx_.problems.add(data_.path + ": " + what); }

    Context& ctx_;
    Component& probe_;
    const ComponentData& data_;
};

void check_fields(Component& component, const json& values, const Resolver& resolve, Problems& problems,
                  const std::string& path, const Catalogue* texts = nullptr) {
    CheckingFields fields(values, resolve, problems, path, nullptr, texts);
    component.fields(fields);
    fields.report_unknown();
}

}  // namespace

void check_components(Context& ctx, const std::vector<ObjectData>& objects) {
    // While checking there are no objects yet: a name resolves when the file has it.
    const Resolver resolve = [&](const std::string& name, StageObject*& found) {
        // The pointer stays null even for a name that exists, so a probe's object fields hold no
        // objects when its needs are asked.
        found = nullptr;
        return ctx.names.contains(name);
    };
    for (const ObjectData& o : objects) {
        for (const ComponentData& c : o.components) {
            auto probe = ctx.checks.registry.create(c.type);
            // A type the registry cannot create has no declarations to compare with.
            if (!probe) continue;
            CheckingFields fields(c.fields, resolve, ctx.problems, c.path, &ctx.references);
            probe->fields(fields);
            fields.report_unknown();
            NeedsCheck needs(ctx, *probe, c);
            probe->needs(needs);
        }
        // Outside the loop over components, so children are also checked when their parent carries
        // no component.
        check_components(ctx, o.children);
    }
}

void check_bindings(Context& ctx, const std::string& controller) {
    for (const auto& b : ctx.bindings) {
        // The same fallback a tap uses to find the handler's owner: a binding that names no
        // component belongs to the scene's controller.
        const std::string& type = b.component.empty() ? controller : b.component;
        if (type.empty()) {
            ctx.problems.add(b.path + ": handler \"" + b.handler + "\" needs a controller or a \"component\"");
            continue;
        }
        if (!ctx.component_counts.contains(type)) {
            ctx.problems.add(b.path + ": no component \"" + type + "\" in this scene for handler \"" + b.handler + "\"");
            continue;
        }
        auto probe = ctx.checks.registry.create(type);
        Handlers handlers;
        probe->handlers(handlers);
        // On a miss the message lists the handlers the component does have, which helps with a
        // misspelt name; the list is left out when there are none.
        if (!handlers.find(b.handler)) {
            std::string known;
            for (const auto& n : handlers.names()) known += std::string(known.empty() ? "" : ", ") + n;
            ctx.problems.add(b.path + ": \"" + type + "\" has no handler \"" + b.handler + "\"" +
                             (known.empty() ? std::string() : " (it has: " + known + ")"));
        }
    }
}

void check_controller(Context& ctx, const Reader& r, const SceneData& scene) {
    if (scene.controller.empty()) return;
    // Looked up with contains first because indexing a map adds a missing key, and check_bindings
    // takes the presence of a key to mean that the scene has the component.
    const int n = ctx.component_counts.contains(scene.controller) ? ctx.component_counts[scene.controller] : 0;
    if (!ctx.checks.registry.contains(scene.controller))
        r.problem("controller", "unknown component \"" + scene.controller + "\"");
    else if (n != 1)
        r.problem("controller", "the scene must carry exactly one \"" + scene.controller + "\", it has " + std::to_string(n));
}

}  // namespace loader

// Fields are set as they are checked, so a problem with one does not keep the others from being
// applied. Problems are added to the caller's list, and what it already holds is not consulted.
void apply_fields(Component& component, const nlohmann::json& values, const Resolver& resolve,
                  std::vector<std::string>& problems, const std::string& path, const Catalogue* texts) {
    loader::Problems found;
    loader::check_fields(component, values, resolve, found, path, texts);
    found.append_to(problems);
}

}  // namespace stage
