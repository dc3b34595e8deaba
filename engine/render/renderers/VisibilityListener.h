#pragma once

namespace engine {

/// Implemented by a component that wants to hear when a renderer on its own
/// object comes into or goes out of every camera's view. Only the objects
/// that hold such a component (and renderers someone asks isVisible of) need
/// their boxes measured on a headless frame that is not drawn.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() = 0;
    virtual void OnBecameInvisible() = 0;
};

}  // namespace engine
