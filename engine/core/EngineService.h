#pragma once

namespace engine {

// A part of the engine that takes part in every frame (input, network, rendering).
// Services live as long as the engine and are called in the order they were added.
class EngineService {
public:
    virtual ~EngineService() = default;
    // Before components' Start and Update: gather input, finish transfers.
    virtual void PreUpdate() {}
    // After Update, timed calls and tasks: layout, drawing.
    virtual void LateUpdate() {}
    // After the end-of-frame destruction and scene swaps.
    virtual void EndOfFrame() {}
};

} // namespace engine
