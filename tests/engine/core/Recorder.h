#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// A component that writes each lifecycle call as "<tag>.<Callback>" into a shared list,
// and can run a test's action inside a chosen callback.
class Recorder : public engine::Cloneable<Recorder> {
public:
    Recorder(std::vector<std::string>& log, std::string tag)
        : m_log(&log)
        , m_tag(std::move(tag))
    {
    }

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override
    {
        ++updates;
        Record("Update", onUpdate);
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override { m_log->push_back(m_tag + (focus ? ".Focus" : ".Blur")); }

private:
    void Record(const char* what, const std::function<void()>& action)
    {
        m_log->push_back(m_tag + "." + what);
        // Copied: the action may replace itself while it runs.
        if (auto run = action)
            run();
    }

    std::vector<std::string>* m_log;
    std::string m_tag;
};
