#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one
// when asked (what Mesa's software renderer offers on a machine without a GPU is enough
// for either), its event pump into an
// InputState, and the buffer swap. Covers keyboard, mouse, touch (each finger apart), the
// first game controller and the close request. Does not cover text entry, several
// windows or several controllers.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/InputState.h"

struct SDL_Window;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace sc::gfx {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false; // desktop-sized, borderless
    bool vsync = true;
    bool hidden = false;
    // An OpenGL ES 3.0 context, as a phone has, instead of OpenGL 3.3 core.
    bool gles = false;
    std::string title = "Siren City";
};

class Window {
public:
    // Opens the window and makes its context current. With no display (or no usable GL)
    // returns null and a message for the player in `error`.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the input frame and reads every pending event into `input`.
    void pumpEvents(InputState& input);
    void swap();

    // Size of the drawable in pixels (can differ from the window size on HiDPI screens).
    int width() const;
    int height() const;

    // Parses "WxH" (e.g. "1280x720"); false for anything else or sizes below 1.
    static bool parseSize(std::string_view text, int& width, int& height);

private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const;
        void operator()(_SDL_GameController* controller) const;
        void operator()(_SDL_Sensor* sensor) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };
    Window() = default;
    void handleControllerAdded(int deviceIndex, InputState& input);

    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    std::unique_ptr<_SDL_GameController, SdlDeleter> controller_;
    int controllerId_ = -1;
    // The first accelerometer, when the device has one (phones; rarely a desktop).
    std::unique_ptr<_SDL_Sensor, SdlDeleter> accelerometer_;
    void openAccelerometer();
    void readAccelerometer(InputState& input);
};

} // namespace sc::gfx
