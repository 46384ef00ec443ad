#pragma once
// What a run without a script and without a window plays: a fixed number of
// frames of the scene it started in, then a normal quit. Ends early when the game
// asks to quit, and with exit 1 when a scene cannot be built.
namespace sc {

class Run;

class HeadlessDemo {
public:
    static constexpr int defaultFrames = 600; // ten seconds at 1/60 s

    explicit HeadlessDemo(int frames = defaultFrames) : frames_(frames) {}
    // Returns the exit code (0, or 1 after a scene that could not be built).
    int play(Run& run) const;

private:
    int frames_;
};

} // namespace sc
