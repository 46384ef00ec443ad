/*
 * Gives tests a component that notes each callback and then, for creation, first frame, every
 * frame and destruction, runs an optional hook, so a test can act in the middle of a pass. The
 * test owns the Trace and the component only points to it; with none set nothing is noted, but
 * hooks still run.
 */
#pragma once
// A component that writes every callback it receives into a shared trace, so
// order tests read as one list of "name:moment" entries.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

struct Trace {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void clear() { lines.clear(); }
};

class Recorder : public sc::Component {
public:
    Trace* trace = nullptr;
    std::string label;
    std::function<void(Recorder&)> onFrameHook;
    std::function<void(Recorder&)> onFirstFrameHook;
    std::function<void(Recorder&)> onCreateHook;
    std::function<void(Recorder&)> onDestroyHook;

    void onCreate() override {
        log("created");
        if (onCreateHook) onCreateHook(*this);
    }
    void onActivate() override { log("activated"); }
    void onFirstFrame() override {
        log("first");
        if (onFirstFrameHook) onFirstFrameHook(*this);
    }
    void onFrame() override {
        log("frame");
        if (onFrameHook) onFrameHook(*this);
    }
    void onDeactivate() override { log("deactivated"); }
    void onDestroy() override {
        log("destroyed");
        if (onDestroyHook) onDestroyHook(*this);
    }
    void onQuit() override { log("quit"); }

private:
    void log(const char* moment) {
        // The owner's name is looked up only when there is a trace and no label, so a label also
        // avoids the call to object().
        if (trace) trace->add((label.empty() ? object().name() : label) + ":" + moment);
    }
};
