#pragma once

#include "engine/core/EngineService.h"

namespace engine {

class Engine;

// SIGTERM and SIGINT end the app as closing its window does: the frame loop
// stops after the frame in progress (Engine::RequestQuit) and the app exits
// cleanly. One at a time; the signals' earlier handlers come back with its end.
class ExitSignals final : public EngineService {
public:
    explicit ExitSignals(Engine& engine);
    ~ExitSignals() override;
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    void PreUpdate() override;

private:
    Engine& m_engine;
};

} // namespace engine
