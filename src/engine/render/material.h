#pragma once
// A material: a named look ("shader" name) with named float parameters such as
// "_SquishFade", animated by tweens. Copying gives an independent instance (the
// game's "use a new instance of the material"). An optional effect turns the
// parameters into vertex changes when a renderer draws with it.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

class Material;

// Changes a drawn mesh by the material's parameters. `bounds` is the mesh's
// rectangle in screen px before the change.
using MaterialEffect = std::function<void(const Material&, std::span<Vertex> vertices, const Rect& bounds)>;

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetFloat(std::string_view key, float value);
    // The value, or `fallback` when never set.
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasFloat(std::string_view key) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    // Shared between copies (the effect is code, the parameters are per instance).
    void SetEffect(MaterialEffect effect) { effect_ = std::make_shared<MaterialEffect>(std::move(effect)); }
    bool hasEffect() const { return effect_ && *effect_; }
    void Apply(std::span<Vertex> vertices, const Rect& bounds) const {
        if (hasEffect()) (*effect_)(*this, vertices, bounds);
    }

    // A fresh instance (same name, parameters and effect).
    std::shared_ptr<Material> Instance() const { return std::make_shared<Material>(*this); }

private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::shared_ptr<MaterialEffect> effect_;
};

}  // namespace engine
