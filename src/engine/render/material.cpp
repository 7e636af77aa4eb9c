/*
 * Float parameters are looked up by string_view through the map's transparent comparator, so a
 * std::string is built only when SetFloat first meets a key.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetFloat(std::string_view key, float value) {
    if (auto it = floats_.find(key); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(key), value);
    }
}

float Material::GetFloat(std::string_view key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view key) const { return floats_.find(key) != floats_.end(); }

}  // namespace engine
