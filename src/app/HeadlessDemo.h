#pragma once
// What a run without a script and without a window plays: a fixed number of
// frames of the scene it started in, then a normal quit. Ends early when the game
// asks to quit.
namespace sc {

class Run;

class HeadlessDemo {
public:
    static constexpr int defaultFrames = 600; // ten seconds at 1/60 s

    explicit HeadlessDemo(int frames = defaultFrames) : frames_(frames) {}
    // Returns the exit code (0).
    int play(Run& run) const;

private:
    int frames_;
};

} // namespace sc
