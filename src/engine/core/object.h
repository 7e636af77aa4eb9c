#pragma once
// Every scene object and behaviour is an Object with a slot in one registry.
// Handles are generation-checked references: a handle to a destroyed object
// resolves to null instead of dangling, so tweens and delayed calls that
// outlive their target stop safely.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Resolves an id to the live object, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: implicit on purpose
    T* Get() const { return id_.IsNull() ? nullptr : static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
