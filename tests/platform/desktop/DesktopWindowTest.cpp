#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/audio/AudioBackend.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/engine/Screen.h"
#include "support/TempDataFolder.h"

extern char** environ;

namespace {

using Rgb = std::array<int, 3>;

std::filesystem::path FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// A process of ours; killed if it outlives the test.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
          const std::filesystem::path& output, int passFd = -1) {
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.contains(entry.substr(0, entry.find('=')))) environment.push_back(entry);
        }
        for (const auto& [name, value] : env)
            if (!value.empty()) environment.push_back(name + "=" + value);
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, passFd);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The exit code, or -1 when it did not end in time (it is killed then).
    int Wait(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid > 0 && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    void Stop() {
        if (pid > 0) ::kill(pid, SIGTERM);
        Wait(std::chrono::seconds(5));
    }
    bool Started() const { return pid > 0; }

private:
    pid_t pid = -1;
};

// A virtual X display of our own: Xvfb picks a free display number and tells it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& log) {
        const auto xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        server = std::make_unique<Child>(
            std::vector<std::string>{xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen",
                                     "0", "1280x1024x24", "-nolisten", "tcp"},
            std::map<std::string, std::string>{}, log, fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        ::close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~VirtualDisplay() {
        if (server) server->Stop();
    }
    const std::string& Display() const { return display; }

private:
    std::unique_ptr<Child> server;
    std::string display;
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    bool Valid() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgb At(int x, int y) const {
        const auto* p =
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface = nullptr;
};

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

std::string Show(const Rgb& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
           ")";
}

// What one run of the game must show. Points and boxes are pixels from the top-left corner.
struct ColourAt {
    std::string what;
    int x, y;
    Rgb colour;
    int tolerance = 2;
};
struct TextIn {
    std::string what;
    int left, top, right, bottom;
    Rgb background;  // what the box shows where no glyph is
    int minimumPixels;
};
struct ScreenCase {
    std::string name;
    std::filesystem::path content;  // the content folder the game reads
    std::vector<std::string> arguments;
    std::string screenshot;  // file name
    int width, height;
    std::vector<ColourAt> colours;
    std::vector<TextIn> texts;
};

constexpr Rgb Clear{23, 26, 33};  // the window's clear colour
constexpr Rgb Orange{255, 128, 0};
constexpr Rgb Panel{230, 230, 230};
constexpr Rgb Yellow{255, 220, 0};
constexpr Rgb Green{0, 160, 0};
constexpr Rgb ShadedPanel{242, 115, 115};  // red at half alpha over the panel

// The desktop fixture: two canvases scaled to fit 1080 × 1920 inside the window. At 540 × 960
// a unit is half a pixel; at 960 × 540 it is 0.28125 pixels and the canvas is 3413 units wide.
std::vector<ScreenCase> Cases() {
    const std::filesystem::path fixture = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / "desktop";
    return {
        {"portrait",
         fixture,
         {"--window-size", "540x960"},
         "portrait.png",
         540,
         960,
         {{"clear colour", 5, 5, Clear},
          {"bar, left end", 60, 790, Orange},
          {"bar, right end", 480, 790, Orange},
          {"left of the bar", 40, 790, Clear},
          {"picture, upper half", 270, 75, Yellow},
          {"picture, lower half", 270, 125, Green},
          {"dialog panel above the title canvas", 100, 380, Panel},
          {"faded shade over the panel", 270, 580, ShadedPanel, 3}},
         {{"title", 20, 240, 520, 320, Clear, 200},
          {"dialog message", 80, 360, 460, 475, Panel, 100}}},
        {"landscape, written as BMP",
         fixture,
         {"--window-size", "960x540"},
         "landscape.bmp",
         960,
         540,
         {{"bar stretched to the wide window, left", 40, 445, Orange},
          {"bar stretched to the wide window, right", 920, 445, Orange},
          {"left of the bar", 20, 445, Clear},
          {"picture, upper half", 480, 40, Yellow},
          {"picture, lower half", 480, 75, Green},
          {"dialog panel", 380, 210, Panel}},
         {{"title", 340, 135, 620, 180, Clear, 80}}},
    };
}

TEST(DesktopWindowTest, TheGameDrawsItsCanvasesIntoTheWindow) {
    Testing::TempDataFolder folder;
    VirtualDisplay display(folder.Path() / "xvfb.log");
    if (display.Display().empty())
        GTEST_SKIP() << "no Xvfb to open a window on (scripts/install-deps installs xvfb)";

    for (const ScreenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A fresh data folder for every run, as on a first start.
        const auto data = folder.Path() / ("data-" + c.screenshot);
        std::filesystem::create_directories(data);
        const auto shot = folder.Path() / c.screenshot;
        const auto output = folder.Path() / (c.screenshot + ".log");
        std::vector<std::string> args{PARAVAULT_EXECUTABLE, "--frames", "3", "--screenshot",
                                      shot.string()};
        args.insert(args.end(), c.arguments.begin(), c.arguments.end());
        Child game(args,
                   {{"DISPLAY", display.Display()},
                    {"WAYLAND_DISPLAY", ""},
                    {"SDL_VIDEODRIVER", ""},
                    {"PARAVAULT_CONTENT_DIR", c.content.string()},
                    {"PARAVAULT_DATA_DIR", data.string()},
                    // The software renderer draws the same pixels on every machine.
                    {"SDL_RENDER_DRIVER", "software"},
                    // The X11 and D-Bus libraries SDL loads keep memory past exit and are
                    // unloaded before the leak report names them; the renderer's own memory is
                    // checked in this program's other tests.
                    {"ASAN_OPTIONS", "detect_leaks=0"}},
                   output);
        ASSERT_TRUE(game.Started());
        const int code = game.Wait(std::chrono::seconds(90));
        std::ifstream log(output);
        const std::string said((std::istreambuf_iterator<char>(log)), {});
        ASSERT_EQ(code, 0) << said;
        EXPECT_NE(said.find("window"), std::string::npos) << "it ran without a window: " << said;

        const Picture picture(shot);
        ASSERT_TRUE(picture.Valid()) << IMG_GetError();
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        for (const ColourAt& check : c.colours)
            EXPECT_TRUE(Near(picture.At(check.x, check.y), check.colour, check.tolerance))
                << check.what << " at " << check.x << "," << check.y << " is "
                << Show(picture.At(check.x, check.y)) << ", not " << Show(check.colour);
        for (const TextIn& text : c.texts) {
            int ink = 0;
            for (int y = text.top; y <= text.bottom; ++y)
                for (int x = text.left; x <= text.right; ++x)
                    ink += !Near(picture.At(x, y), text.background, 8);
            EXPECT_GE(ink, text.minimumPixels) << text.what;
        }
    }
}

// The shipped game on a first start: the consent dialog, authored in data/templates, drawn
// through the UI root's canvas scaler, and gone once the scripted click accepts it.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// A child of an authored object, by its path of names.
const nlohmann::json& Authored(const nlohmann::json& object, const std::string& path) {
    const nlohmann::json* at = &object;
    std::stringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        const nlohmann::json* found = nullptr;
        for (const auto& child : at->at("children"))
            if (child.at("name") == name) found = &child;
        if (!found) throw std::runtime_error("no " + path + " in the template");
        at = found;
    }
    return *at;
}

const nlohmann::json& Behaviour(const nlohmann::json& object, const std::string& type) {
    for (const auto& b : object.at("behaviours"))
        if (b.at("type") == type) return b;
    throw std::runtime_error("no " + type + " on " + object.value("name", "?"));
}

Rgb ImageColour(const nlohmann::json& object) {
    const auto& c = Behaviour(object, "Image").at("color");
    return {static_cast<int>(c[0].get<float>() * 255 + 0.5f),
            static_cast<int>(c[1].get<float>() * 255 + 0.5f),
            static_cast<int>(c[2].get<float>() * 255 + 0.5f)};
}

// A box in window pixels (top-left origin) of a centred rect transform, placed by its own and
// its parents' anchored positions from the middle of a full-window canvas.
struct Box {
    int left, top, right, bottom;
    int X() const { return (left + right) / 2; }
    int Y() const { return (top + bottom) / 2; }
};

class CanvasPlacement {
public:
    CanvasPlacement(int width, int height, const nlohmann::json& uiRoot)
        : width(width), height(height) {
        const auto& scaler = Behaviour(Authored(uiRoot, "Expanded"), "CanvasScaler");
        EXPECT_EQ(scaler.at("screenMatchMode"), "Expand") << "the placement below assumes it";
        const auto& reference = scaler.at("referenceResolution");
        scale = std::min(width / reference[0].get<float>(), height / reference[1].get<float>());
    }
    // The window box of the object at `path` under a root that fills the window: each rect
    // placed in its parent's box by its anchors, pivot, position and size (canvas units times
    // the scale; y grows upwards in the rects, downwards in the picture).
    Box Of(const nlohmann::json& root, const std::string& path) const {
        float left = 0, top = 0, right = static_cast<float>(width),
              bottom = static_cast<float>(height);
        std::string walked;
        std::stringstream names(path);
        const auto pair = [](const nlohmann::json& rect, const char* key, float fallback) {
            const auto value = rect.value(key, nlohmann::json::array({fallback, fallback}));
            return std::array<float, 2>{value[0].get<float>(), value[1].get<float>()};
        };
        for (std::string name; std::getline(names, name, '/');) {
            walked += (walked.empty() ? "" : "/") + name;
            const auto& rect = Behaviour(Authored(root, walked), "RectTransform");
            const auto min = pair(rect, "anchorMin", 0.5f), max = pair(rect, "anchorMax", 0.5f);
            const auto pivot = pair(rect, "pivot", 0.5f);
            const auto at = pair(rect, "anchoredPosition", 0), size = pair(rect, "sizeDelta", 0);
            const float x0 = left + (right - left) * min[0], x1 = left + (right - left) * max[0];
            const float y0 = bottom - (bottom - top) * min[1],
                        y1 = bottom - (bottom - top) * max[1];
            const float w = (x1 - x0) + size[0] * scale, h = (y0 - y1) + size[1] * scale;
            const float px = x0 + (x1 - x0) * pivot[0] + at[0] * scale;
            const float py = y0 - (y0 - y1) * pivot[1] - at[1] * scale;
            left = px - w * pivot[0];
            right = left + w;
            bottom = py + h * pivot[1];
            top = bottom - h;
        }
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                static_cast<int>(bottom)};
    }

private:
    int width, height;
    float scale = 1;
};

int InkIn(const Picture& picture, const Box& box, const Rgb& background) {
    int ink = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ink += !Near(picture.At(x, y), background, 8);
    return ink;
}

TEST(DesktopWindowTest, TheShippedGameShowsTheConsentDialogAndTheScriptedAcceptClosesIt) {
    Testing::TempDataFolder folder;
    VirtualDisplay display(folder.Path() / "xvfb.log");
    if (display.Display().empty())
        GTEST_SKIP() << "no Xvfb to open a window on (scripts/install-deps installs xvfb)";

    const auto content = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / ".." / ".." / "data";
    const auto uiRoot = ReadJson(content / "templates" / "UiRoot.json");
    const auto dialog = ReadJson(content / "templates" / "screens" / "ConsentDialog.json");
    // Not the reference aspect, so the scale (0.52) is neither the width's nor a round one.
    constexpr int Width = 600, Height = 1000;
    const CanvasPlacement canvas(Width, Height, uiRoot);
    const Box panel = canvas.Of(dialog, "Panel");
    const Box accept = canvas.Of(dialog, "Panel/Accept");
    const Rgb panelColour = ImageColour(Authored(dialog, "Panel"));
    const Rgb acceptColour = ImageColour(Authored(dialog, "Panel/Accept"));
    const float shadeAlpha = Behaviour(dialog, "Image").at("color")[3].get<float>();
    const Rgb shaded{static_cast<int>(Clear[0] * (1 - shadeAlpha) + 0.5f),
                     static_cast<int>(Clear[1] * (1 - shadeAlpha) + 0.5f),
                     static_cast<int>(Clear[2] * (1 - shadeAlpha) + 0.5f)};
    // The loading screen under the dialog: its bar, filled to the start-up's progress from the
    // left, seen through the dialog's shade.
    const auto loading = ReadJson(content / "templates" / "screens" / "Loading.json");
    const Box bar = canvas.Of(loading, "Panel/Bar");
    const auto shade = [&](const Rgb& colour) {
        return Rgb{static_cast<int>(colour[0] * (1 - shadeAlpha) + 0.5f),
                   static_cast<int>(colour[1] * (1 - shadeAlpha) + 0.5f),
                   static_cast<int>(colour[2] * (1 - shadeAlpha) + 0.5f)};
    };
    const Rgb barColour = shade(ImageColour(Authored(loading, "Panel/Bar")));
    const Rgb fillColour = shade(ImageColour(Authored(loading, "Panel/Bar/Fill")));

    // Game-time lines with room for a slow start; the dialog waits for the player meanwhile.
    const auto shown = folder.Path() / "shown.png";
    const auto accepted = folder.Path() / "accepted.png";
    const auto script = folder.Path() / "accept.txt";
    std::ofstream(script) << "at 4 screenshot " << shown.string() << "\n"
                          << "at 4.5 click UI/Expanded/Safe/ConsentDialog/Panel/Accept\n"
                          << "at 6 screenshot " << accepted.string() << "\n"
                          << "at 6.5 quit\n";
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    const auto output = folder.Path() / "game.log";
    Child game({PARAVAULT_EXECUTABLE, "--script", script.string(), "--window-size",
                std::to_string(Width) + "x" + std::to_string(Height)},
               {{"DISPLAY", display.Display()},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"PARAVAULT_CONTENT_DIR", content.string()},
                {"PARAVAULT_DATA_DIR", data.string()},
                // No time server is asked for beyond this machine: the dialog comes before
                // the time is needed.
                {"PARAVAULT_NTP_SERVERS", "127.0.0.1"},
                {"SDL_RENDER_DRIVER", "software"},
                {"ASAN_OPTIONS", "detect_leaks=0"}},
               output);
    ASSERT_TRUE(game.Started());
    const int code = game.Wait(std::chrono::seconds(180));
    std::ifstream log(output);
    const std::string said((std::istreambuf_iterator<char>(log)), {});
    // No time server answers, so no game session starts after the dialog: the run tells so
    // with its own exit code (6) once the script quits.
    ASSERT_EQ(code, 6) << said;
    EXPECT_NE(said.find("the consent dialog waits for the player"), std::string::npos) << said;

    const Picture before(shown);
    ASSERT_TRUE(before.Valid()) << IMG_GetError();
    ASSERT_EQ(before.Width(), Width);
    ASSERT_EQ(before.Height(), Height);
    // Under the dialog's shade: the loading screen's background (within the clear colour's
    // tolerance) and its bar.
    const std::vector<ColourAt> colours{
        {"the shade above the panel", Width / 2, panel.top / 2, shaded},
        {"the shade left of the panel", panel.left / 2, Height / 2, shaded},
        {"the panel, inside its top left corner", panel.left + 4, panel.top + 4, panelColour},
        {"the panel, inside its bottom right corner", panel.right - 4, panel.bottom - 4,
         panelColour},
        {"left of the panel", panel.left - 3, Height / 2, shaded},
        {"the accept button, left end", accept.left + 4, accept.Y(), acceptColour},
        {"the accept button, right end", accept.right - 4, accept.Y(), acceptColour},
        {"just below the accept button", accept.X(), accept.bottom + 3, panelColour},
        {"the loading bar's filled start", bar.left + 3, bar.Y(), fillColour},
        {"the loading bar's empty end", bar.right - 4, bar.Y(), barColour}};
    for (const ColourAt& check : colours)
        EXPECT_TRUE(Near(before.At(check.x, check.y), check.colour, check.tolerance))
            << check.what << " at " << check.x << "," << check.y << " is "
            << Show(before.At(check.x, check.y)) << ", not " << Show(check.colour);
    const struct {
        std::string path;
        Rgb background;
        int minimumPixels;
    } texts[] = {{"Panel/Title", panelColour, 300},
                 {"Panel/Body", panelColour, 1500},
                 {"Panel/Privacy", ImageColour(Authored(dialog, "Panel/Privacy")), 150},
                 {"Panel/Terms", ImageColour(Authored(dialog, "Panel/Terms")), 150},
                 {"Panel/Accept", acceptColour, 150}};
    for (const auto& text : texts)
        EXPECT_GE(InkIn(before, canvas.Of(dialog, text.path), text.background), text.minimumPixels)
            << text.path << "'s text";

    // Accepted: neither the panel nor the button is drawn any more.
    const Picture after(accepted);
    ASSERT_TRUE(after.Valid()) << IMG_GetError();
    EXPECT_FALSE(Near(after.At(accept.X(), accept.Y()), acceptColour, 8))
        << "the accept button is still drawn";
    EXPECT_FALSE(Near(after.At(panel.left + 4, panel.top + 4), panelColour, 8))
        << "the panel is still drawn";
    EXPECT_EQ(
        InkIn(after, canvas.Of(dialog, "Panel/Title"), after.At(panel.left + 4, panel.top + 4)), 0)
        << "the title is still drawn";
}

// The shipped game on a first start in `language`, shot at 4 s of game time (the consent dialog
// over the loading screen).
Picture ShotOfTheFirstStart(const std::filesystem::path& folder, const std::string& display,
                            const std::string& language, int width, int height) {
    const auto content = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / ".." / ".." / "data";
    const auto shot = folder / (language + ".png");
    const auto script = folder / (language + ".txt");
    std::ofstream(script) << "at 4 screenshot " << shot.string() << "\n"
                          << "at 4.5 quit\n";
    const auto data = folder / ("data-" + language);
    std::filesystem::create_directories(data);
    const auto output = folder / (language + ".log");
    Child game({PARAVAULT_EXECUTABLE, "--seed", "7", "--script", script.string(), "--window-size",
                std::to_string(width) + "x" + std::to_string(height)},
               {{"DISPLAY", display},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"PARAVAULT_CONTENT_DIR", content.string()},
                {"PARAVAULT_DATA_DIR", data.string()},
                {"PARAVAULT_LANGUAGE", language},
                {"PARAVAULT_NTP_SERVERS", "127.0.0.1"},
                {"SDL_RENDER_DRIVER", "software"},
                {"ASAN_OPTIONS", "detect_leaks=0"}},
               output);
    EXPECT_TRUE(game.Started());
    const int code = game.Wait(std::chrono::seconds(180));
    std::ifstream log(output);
    const std::string said((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(code, 0) << said;
    return Picture(shot);
}

// Pixels of the box that differ between two pictures of one size.
int DifferentIn(const Picture& a, const Picture& b, const Box& box) {
    int different = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            different += !Near(a.At(x, y), b.At(x, y), 8);
    return different;
}

// Every screen is an instance of its template: the localized texts must come with the copy, or
// a Russian player reads the template's English.
TEST(DesktopWindowTest, ARussianFirstStartShowsTheConsentDialogAndTheLoadingScreenInRussian) {
    Testing::TempDataFolder folder;
    VirtualDisplay display(folder.Path() / "xvfb.log");
    if (display.Display().empty())
        GTEST_SKIP() << "no Xvfb to open a window on (scripts/install-deps installs xvfb)";

    constexpr int Width = 600, Height = 1000;
    const Picture english =
        ShotOfTheFirstStart(folder.Path(), display.Display(), "English", Width, Height);
    const Picture russian =
        ShotOfTheFirstStart(folder.Path(), display.Display(), "Russian", Width, Height);
    ASSERT_TRUE(english.Valid()) << IMG_GetError();
    ASSERT_TRUE(russian.Valid()) << IMG_GetError();
    ASSERT_EQ(russian.Width(), english.Width());
    ASSERT_EQ(russian.Height(), english.Height());

    const auto content = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / ".." / ".." / "data";
    const CanvasPlacement canvas(Width, Height, ReadJson(content / "templates" / "UiRoot.json"));
    const auto dialog = ReadJson(content / "templates" / "screens" / "ConsentDialog.json");
    const auto loading = ReadJson(content / "templates" / "screens" / "Loading.json");
    const struct {
        const nlohmann::json& screen;
        std::string path;
        int minimumPixels;
    } texts[] = {{dialog, "Panel/Title", 200},   {dialog, "Panel/Body", 1000},
                 {dialog, "Panel/Privacy", 100}, {dialog, "Panel/Terms", 100},
                 {dialog, "Panel/Accept", 100},  {loading, "Panel/Label", 50}};
    for (const auto& text : texts)
        EXPECT_GE(DifferentIn(english, russian, canvas.Of(text.screen, text.path)),
                  text.minimumPixels)
            << text.path << " reads the same in Russian as in English";
}

// Records the pointer presses the window passes on.
class PressSink final : public Platform::Desktop::IInputSink {
public:
    std::vector<std::string> presses;
    void PointerDown(int pointer, Platform::Vector2 at) override {
        presses.push_back(std::to_string(pointer) + " " + std::to_string(static_cast<int>(at.x)) +
                          "," + std::to_string(static_cast<int>(at.y)));
    }
    void PointerUp(int, Platform::Vector2) override {}
    void PointerMove(int, Platform::Vector2) override {}
    void Scroll(Platform::Vector2, Platform::Vector2) override {}
    void SwipeStart(Platform::Vector2) override {}
    void Swipe(Platform::Vector2, Platform::Vector2) override {}
    void SwipeEnd(Platform::Vector2) override {}
    void Pinch(Platform::Vector2, float) override {}
    void PinchEnd() override {}
    void BackKey() override {}
};

constexpr const char* InWindow = "PARAVAULT_TEST_IN_WINDOW";

// Runs the window part of the test in a process of its own on a virtual display: the X11
// libraries SDL loads are not unloaded cleanly enough for the leak check of this program.
TEST(DesktopWindowTest, TheWindowKeepsTheScreenAndTheApplicationInStep) {
    if (const char* inside = std::getenv(InWindow); !inside || std::string(inside) != "1") {
        Testing::TempDataFolder folder;
        VirtualDisplay display(folder.Path() / "xvfb.log");
        if (display.Display().empty())
            GTEST_SKIP() << "no Xvfb to open a window on (scripts/install-deps installs xvfb)";
        const auto output = folder.Path() / "window.log";
        Child self(
            {std::filesystem::read_symlink("/proc/self/exe").string(),
             "--gtest_filter=DesktopWindowTest.TheWindowKeepsTheScreenAndTheApplicationInStep"},
            {{"DISPLAY", display.Display()},
             {"WAYLAND_DISPLAY", ""},
             {"SDL_VIDEODRIVER", ""},
             {"SDL_RENDER_DRIVER", "software"},
             {"SDL_AUDIODRIVER", "dummy"},
             {InWindow, "1"},
             {"ASAN_OPTIONS", "detect_leaks=0"}},
            output);
        const int code = self.Wait(std::chrono::seconds(90));
        std::ifstream log(output);
        const std::string said((std::istreambuf_iterator<char>(log)), {});
        EXPECT_EQ(code, 0) << said;
        EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
        return;
    }

    using Platform::Engine::Screen;
    std::vector<std::string> seen;
    auto pause = Platform::Application::PauseChanged().Subscribe(
        [&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    auto frontEnd = std::make_unique<Platform::Desktop::DesktopFrontEnd>();
    PressSink sink;
    frontEnd->SetInputSink(&sink);
    Platform::FrontEndSettings settings;
    settings.width = 300;
    settings.height = 500;
    settings.safeInsets.top = 30;
    ASSERT_TRUE(frontEnd->Open(settings));
    auto* sound =
        dynamic_cast<Platform::Desktop::SdlAudioBackend*>(&Platform::Audio::AudioSystem::Backend());
    ASSERT_NE(sound, nullptr) << "an open window plays the sources through SDL";
    EXPECT_TRUE(sound->HasDevice());
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 500);
    EXPECT_EQ(Screen::SafeArea(), (Screen::PixelRect{0, 0, 300, 470}));

    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 640, 360);
    // The virtual display answers in its own time, slowly on a loaded machine: up to 10 s.
    for (int i = 0; i < 1000 && Screen::Width() != 640; ++i) {
        frontEnd->PumpEvents();
        SDL_Delay(10);
    }
    EXPECT_EQ(Screen::Width(), 640) << "a resized window resizes the screen";
    EXPECT_EQ(Screen::Height(), 360);
    EXPECT_EQ(Screen::SafeArea(), (Screen::PixelRect{0, 0, 640, 330}));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = 1;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    SDL_PushEvent(&press);
    frontEnd->PumpEvents();
    EXPECT_EQ(sink.presses, (std::vector<std::string>{"-1 10,340"}));

    // Hidden, the game pauses and frames come slowly; shown again, it resumes.
    SDL_HideWindow(window);
    for (int i = 0; i < 1000 && !Platform::Application::IsPaused(); ++i) {
        frontEnd->PumpEvents();
        SDL_Delay(10);
    }
    ASSERT_TRUE(Platform::Application::IsPaused()) << "a hidden window pauses the game";
    // Frames as the loop runs them: the events are taken first, else one already queued (a
    // late one of the resize) wakes every hidden frame's wait at once.
    const auto before = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 2; ++frame) {
        frontEnd->PumpEvents();
        frontEnd->Present();
    }
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50))
        << "a hidden window does not spin";
    SDL_ShowWindow(window);
    for (int i = 0; i < 1000 && Platform::Application::IsPaused(); ++i) {
        frontEnd->PumpEvents();
        SDL_Delay(10);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume"}));

    Testing::TempDataFolder folder;
    EXPECT_TRUE(frontEnd->Screenshot(folder.Path() / "window.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "window.bmp"));

    EXPECT_FALSE(frontEnd->ShouldQuit());
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    frontEnd->PumpEvents();
    EXPECT_TRUE(frontEnd->ShouldQuit()) << "closing the window is the application quit";
    frontEnd.reset();
    EXPECT_NE(Platform::Audio::AudioSystem::Recorder(), nullptr)
        << "closed, the sound is given back";
    Screen::Reset();
}

// The shipped game played into its first center in a window on Xvfb, with a local time server
// (scripts/with-local-time): the center is drawn under the game view, each room where a tap on it
// lands (the script's list of clickable objects), in the colour of its kind and state.
TEST(DesktopWindowTest, TheFirstCenterOfANewGameIsDrawnUnderTheScreens) {
    Testing::TempDataFolder folder;
    VirtualDisplay display(folder.Path() / "xvfb.log");
    if (display.Display().empty())
        GTEST_SKIP() << "no Xvfb to open a window on (scripts/install-deps installs xvfb)";
    if (FindProgram("chronyd").empty() && ::access("/usr/sbin/chronyd", X_OK) != 0)
        GTEST_SKIP() << "no chronyd for the local time server (scripts/install-deps installs it)";
    const auto content = std::filesystem::path(PARAVAULT_FIXTURES_DIR) / ".." / ".." / "data";
    constexpr int Width = 540, Height = 960;
    const auto shot = folder.Path() / "center.png";
    const auto script = folder.Path() / "center.txt";
    std::ofstream(script) << "at 3 click UI/Expanded/Safe/ConsentDialog/Panel/Accept\n"
                          << "at 9 objects\n"
                          << "at 9.5 screenshot " << shot.string() << "\n"
                          << "at 10 quit\n";
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    const auto output = folder.Path() / "game.log";
    Child game({std::string(PARAVAULT_SOURCE_DIR) + "/scripts/with-local-time",
                PARAVAULT_EXECUTABLE, "--script", script.string(), "--window-size",
                std::to_string(Width) + "x" + std::to_string(Height)},
               {{"DISPLAY", display.Display()},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"PARAVAULT_CONTENT_DIR", content.string()},
                {"PARAVAULT_DATA_DIR", data.string()},
                {"PARAVAULT_NTP_SERVERS", ""},
                {"PARAVAULT_NTP_PORT", ""},
                {"SDL_RENDER_DRIVER", "software"},
                {"ASAN_OPTIONS", "detect_leaks=0"}},
               output);
    ASSERT_TRUE(game.Started());
    const int code = game.Wait(std::chrono::seconds(180));
    std::ifstream log(output);
    const std::string said((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(code, 0) << said;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Valid()) << IMG_GetError();
    // Where the script would tap each room's floor, from the bottom-left corner.
    auto tapPoint = [&](const std::string& room, int& x, int& y) {
        const std::string line = "Center/" + room + "/Floor at (";
        const auto at = said.find(line);
        if (at == std::string::npos) return false;
        std::istringstream numbers(said.substr(at + line.size()));
        char comma = 0;
        numbers >> x >> comma >> y;
        y = Height - 1 - y;
        return x >= 0 && x < Width && y >= 0 && y < Height;
    };
    struct Room {
        const char* name;
        // The channel that leads in the room's colour: 0 red, 2 blue.
        int leading;
    };
    Rgb seen[4];
    int i = 0;
    for (const Room& room : {Room{"Laboratory1", 2}, Room{"Obelisk", 2}, Room{"ContainmentRoom", 0},
                             Room{"Laboratory2", 2}}) {
        SCOPED_TRACE(room.name);
        int x = 0, y = 0;
        ASSERT_TRUE(tapPoint(room.name, x, y)) << said;
        const Rgb colour = picture.At(x, y);
        EXPECT_FALSE(Near(colour, Clear, 20)) << Show(colour);
        EXPECT_GT(colour[room.leading], colour[1]) << Show(colour);
        seen[i++] = colour;
    }
    // The built laboratory and the one waiting to be built look apart.
    EXPECT_FALSE(Near(seen[0], seen[3], 20)) << Show(seen[0]) << " " << Show(seen[3]);
}

}  // namespace
