#pragma once

// The screen that hosts a pair of record buttons (the lesson screen, the
// review screen): told once a recording is saved as the recording file, so it
// can upload it. The screen's UI component implements it beside being a
// component; the recorders find it in their scene when they start.
class RecordingHost {
public:
    virtual ~RecordingHost() = default;
    virtual void RecordingComplete() = 0;
};
