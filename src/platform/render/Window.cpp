/*
 * Owns an SDL window with its GL context, one game controller and an accelerometer, and turns
 * SDL's events into calls on an InputState. open() builds the parts in the order they depend on
 * each other and returns null with a message when the display, window or context fails; a missing
 * sensor is no failure. pumpEvents() then runs once per frame, and swap() shows the finished
 * picture. Positions passed to the input state are in drawable pixels, the unit of width() and
 * height().
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace sc::gfx {
namespace {

// These are key codes, which follow the keyboard layout, not the key's place: SDLK_w is the key
// that types w, wherever it sits. A key not listed gives nothing, and pumpEvents() drops it.
std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_l: return Key::L;
    case SDLK_F12: return Key::F12;
    case SDLK_F3: return Key::F3;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // the phone's back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    default: return std::nullopt;
    }
}

// Buttons without a counterpart here, such as the guide button and the stick presses, give nothing
// and are dropped.
std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    default: return std::nullopt;
    }
}

std::optional<PadAxis> padAxisOf(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
    default: return std::nullopt;
    }
}

// True when all three are unset or empty. SDL_VIDEODRIVER counts because setting it is a
// deliberate choice of driver, even of one that shows nothing.
bool noDisplayVariables() {
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return v == nullptr || *v == '\0';
    };
    return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER");
}

} // namespace

// One deleter type has an overload for each kind of SDL handle, so the owning pointers can share
// it. unique_ptr does not call it for a null handle.
void Window::SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void Window::SdlDeleter::operator()(_SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}
void Window::SdlDeleter::operator()(_SDL_Sensor* sensor) const { SDL_SensorClose(sensor); }
void Window::ContextDeleter::operator()(void* context) const { SDL_GL_DeleteContext(context); }

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        if (noDisplayVariables()) error += " (no display: DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver, which would run the game
    // in a window nobody sees; take that as no display unless it was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && noDisplayVariables()) {
        // No Window exists yet whose destructor would do this, so the subsystems are given back by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        error = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // From here on an early return destroys w, and its destructor frees whatever was made and
    // quits the subsystems.
    std::unique_ptr<Window> w(new Window());
    // SDL picks the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow(). The version is ES 3.0 or desktop core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth but no stencil or alpha: a 3D picture that changes every frame is drawn
    // straight into the window (a copy from a target of its own would cost a pass over
    // every pixel), and no alpha channel is ever shown.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why width() and height() ask for the drawable size and pumpEvents() scales the mouse.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_.reset(SDL_GL_CreateContext(w->window_.get()));
    if (!w->context_) {
        error = std::string(options.gles ? "cannot create an OpenGL ES 3.0 context: "
                                         : "cannot create an OpenGL 3.3 core context: ") +
                SDL_GetError();
        return nullptr;
    }
    // The swap interval set below applies to the current context, so the context is made current
    // first.
    SDL_GL_MakeCurrent(w->window_.get(), w->context_.get());
    // Off means no swap interval; adaptive vsync first where it is on, plain vsync otherwise.
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    // The result is not checked: without a sensor the window works as usual and
    // readAccelerometer() does nothing.
    w->openAccelerometer();
    return w;
}

// Keeps the first accelerometer that opens; one that fails to open is passed over for the next.
void Window::openAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_.reset(SDL_SensorOpen(i));
        if (accelerometer_) return;
    }
}

// Passes on the latest reading, turned to the screen's axes. A reading of (1, 2, 3) becomes (-2,
// 1, 3) in landscape, (2, -1, 3) in flipped landscape and (-1, -2, 3) in flipped portrait; z
// points out of the screen and stays. Without a sensor, or when the read fails, the input state is
// left as it was.
void Window::readAccelerometer(InputState& input) {
    float d[3] = {0, 0, 0};
    if (!accelerometer_ || SDL_SensorGetData(accelerometer_.get(), d, 3) != 0) return;
    // The sensor reads along the device's natural (portrait) axes; the game's screen axes
    // turn with the display.
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: input.setAccelerometer(-d[1], d[0], d[2]); break;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: input.setAccelerometer(d[1], -d[0], d[2]); break;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: input.setAccelerometer(-d[0], -d[1], d[2]); break;
    default: input.setAccelerometer(d[0], d[1], d[2]); break;
    }
}

// The handles are reset by hand because members are destroyed after this body, when the subsystems
// have already quit. The context goes before the window it was created for.
Window::~Window() {
    if (accelerometer_) {
        accelerometer_.reset();
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    controller_.reset();
    context_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    return h;
}

void Window::swap() { SDL_GL_SwapWindow(window_.get()); }

// The first controller that opens is kept, and others are ignored while it is held. SDL also sends
// the added event for controllers plugged in before the start, so those arrive here too.
void Window::handleControllerAdded(int deviceIndex, InputState& input) {
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_.reset(SDL_GameControllerOpen(deviceIndex));
    if (!controller_) return;
    // The device index is a place in the current device list and can shift. Later events carry the
    // instance id, which stays with the device while it is connected, so that is what is
    // remembered.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_.get()));
    input.setPadConnected(true);
}

void Window::pumpEvents(InputState& input) {
    input.beginFrame();
    // Example for the scales below: a window of 800x600 units with a drawable of 1600x1200 pixels
    // gives 2 and 2, so a mouse at (100, 50) is passed on as (200, 100). The max() keeps a size of
    // 0 from dividing by zero.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_.get(), &windowW, &windowH);
    // Mouse events come in window units; the renderer works in drawable pixels.
    const float sx = static_cast<float>(width()) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(height()) / static_cast<float>(std::max(windowH, 1));
    SDL_Event e;
    // Empties the queue, so several events of one kind can be passed on in one frame, in the order
    // they happened.
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT: input.requestClose(); break;
        // A phone's background and foreground; on the desktop a minimised window counts
        // as the background too.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: input.setInBackground(true); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: input.setInBackground(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: input.setInBackground(true); break;
            case SDL_WINDOWEVENT_RESTORED: input.setInBackground(false); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: input.setFocused(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: input.setFocused(true); break;
            default: break;
            }
            break;
        // SDL repeats the key-down event while a key is held, so setKey() can get true several
        // times before the false.
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = keyOf(e.key.keysym.sym)) input.setKey(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.setMousePosition(static_cast<float>(e.motion.x) * sx,
                                       static_cast<float>(e.motion.y) * sy);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive below as finger events; SDL's copies of them are skipped.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // The position goes first, so that the press or release counts at its own place
                // and not at that of the last motion event.
                input.setMousePosition(static_cast<float>(e.button.x) * sx,
                                       static_cast<float>(e.button.y) * sy);
                input.setMouseButton(e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        // A fraction is multiplied by the drawable size directly, without the mouse scales: 0.25
        // across a drawable 1600 pixels wide is 400.
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Each finger on its own; its position comes as a fraction of the window.
            input.addTouch({.id = static_cast<std::int64_t>(e.tfinger.fingerId),
                            .phase = e.type == SDL_FINGERDOWN ? TouchPhase::Down
                                     : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                              : TouchPhase::Move,
                            .x = e.tfinger.x * static_cast<float>(width()),
                            .y = e.tfinger.y * static_cast<float>(height())});
            break;
        // Here the field is a device index, while in the removed event below the same field is an
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: handleControllerAdded(e.cdevice.which, input); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Another device's removal changes nothing. SDL gives no device the id -1, so after
            // this no button or axis event matches until a controller is opened again.
            if (e.cdevice.which == controllerId_) {
                controller_.reset();
                controllerId_ = -1;
                input.setPadConnected(false);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == controllerId_)
                if (auto b = padButtonOf(e.cbutton.button))
                    input.setPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        // SDL reports sticks from -32768 to 32767 and triggers from 0 to 32767. Dividing by 32767
        // makes the upper end exactly 1, while the lower end comes out a hair below -1 (about
        // -1.00003). No dead zone is applied here.
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which == controllerId_)
                if (auto a = padAxisOf(e.caxis.axis))
                    input.setPadAxis(*a, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        default: break;
        }
    }
    // The sensor is polled once per frame, after the queue is empty, and not followed through its
    // events.
    readAccelerometer(input);
}

// Reads a size such as "1280x720" or "1280X720" into 1280 and 720. Both numbers must be at least
// 1, and width and height are written only on success, so a caller's defaults survive a bad text.
bool Window::parseSize(std::string_view text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    auto first = std::from_chars(text.data(), text.data() + x, w);
    auto second = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Each number must fill its part to the end: "800x600x2" splits at the first x, and the second
    // number stops before the other one, so it is refused. So are "800x" (no digits), "800 x600"
    // (a space left over) and a number too large for an int, which from_chars reports as an error.
    if (first.ec != std::errc() || first.ptr != text.data() + x || second.ec != std::errc() ||
        second.ptr != text.data() + text.size() || w < 1 || h < 1)
        return false;
    width = w;
    height = h;
    return true;
}

} // namespace sc::gfx
