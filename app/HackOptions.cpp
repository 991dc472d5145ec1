/*
 * Turns a screensaver manager's ("hack") command line into THackOptions and shares the options of
 * the run in progress through one file-level pointer. IsHackCommandLine decides whether the
 * arguments ask for such a run. ParseHackOptions then fills a fresh THackOptions, using
 * ParseWindowId and ParseClockColor to read the values. The caller owns the options and publishes
 * their address with SetHackOptions. RunMotionStyle and RunClockColor use the published values and
 * fall back to the settings store when no run is published or the option was not given.
 */
#include "app/HackOptions.h"

#include "app/SettingsStore.h"
#include "classlib/system/SysUtils.h"

#include <cctype>
#include <cstdlib>

namespace {
// Borrowed, never owned: the caller must clear it before its options object goes away.
const THackOptions* gHackOptions = nullptr;

// "-name" and "--name" are the same option (the daemon writes one as the other).
std::string OptionName(const char* argument)
{
    // Only one or two leading dashes are stripped, so "---root" gives "-root" and matches no
    // option. A null or dashless argument gives an empty name.
    if (!argument || argument[0] != '-') return {};
    const char* name = argument[1] == '-' ? argument + 2 : argument + 1;
    return name;
}

bool IsWindowOption(const char* argument)
{
    const std::string name = OptionName(argument);
    return name == "root" || name == "window-id" || name == "window";
}

bool AllHexDigits(const std::string& text, size_t from)
{
    // An empty digit run fails, so a bare "0x" is no hexadecimal number.
    if (from >= text.size()) return false;
    for (size_t i = from; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}
}  // namespace

bool IsHackCommandLine(int argc, const char* const* argv)
{
    if (argc < 2 || !argv || !argv[1]) return false;
    // The other modes keep their meaning whatever follows them.
    const std::string first = argv[1];
    // "/s" and "/p" must be the whole first argument, in either case. "/c" is searched anywhere in
    // it and only in lower case, so "/c:1234" counts and "/C" does not.
    if (LowerCase(first) == "/s" || LowerCase(first) == "/p" || first.find("/c") != std::string::npos) return false;
    // A window option in any position makes this a hack run, even one that the parser later
    // rejects.
    for (int i = 1; i < argc; ++i)
        if (IsWindowOption(argv[i])) return true;
    return false;
}

bool ParseWindowId(const std::string& text, uint64_t& id)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // The length caps (8 hex digits, 10 decimal ones) keep strtoull within range. The check below
    // still rejects "4294967296", which has 10 digits but exceeds 32 bits.
    if (hex ? !AllHexDigits(text, 2) || text.size() > 2 + 8 : text.empty() || text.size() > 10) return false;
    if (!hex)
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, hex ? 16 : 10);
    // Zero names no window, and an id must fit in 32 bits.
    if (value == 0 || value > 0xFFFFFFFFull) return false;
    id = value;
    return true;
}

bool ParseClockColor(const std::string& text, TColor& color)
{
    if (text.empty()) return false;
    if (text[0] == '#') {
        if (text.size() != 7 || !AllHexDigits(text, 1)) return false;
        // For example, "#FF8000" gives rgb 0xFF8000. Red 0xFF moves to the low byte, green stays
        // and blue 0x00 moves high, giving 0x0080FF.
        const unsigned long rgb = std::strtoul(text.c_str() + 1, nullptr, 16);
        // TColor keeps red in the low byte.
        color = TColorOf(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        return true;
    }
    // Both the bare name and the "cl"-prefixed one are tried, so "red" and "clRed" give the same
    // colour.
    if (IdentToColor(text, color) || IdentToColor("cl" + text, color)) return true;
    int value = 0;
    // Anything else must be an integer as TryStrToInt reads it, and it is taken as the colour as
    // is.
    if (!TryStrToInt(text, value)) return false;
    color = value;
    return true;
}

bool ParseHackOptions(int argc, const char* const* argv, THackOptions& options, std::string& error)
{
    // Reset first, so nothing from an earlier parse remains, and MotionStyle and ClockColor stay
    // empty unless given.
    options = THackOptions{};
    bool windowGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        const std::string name = OptionName(argv[i]);
        // The options that take a value take the next argument.
        const bool takesValue = name == "window-id" || name == "display" || name == "color" || name == "delay" ||
                                name == "visual";
        // A value-taking option in last place fails here, before anything is read past the end.
        if (takesValue && i + 1 >= argc) {
            error = "option " + argument + " needs a value";
            return false;
        }
        // The next argument is taken even if it starts with a dash. For example, "-window-id
        // -root" fails because "-root" is not a window id.
        const std::string value = takesValue && argv[i + 1] ? argv[i + 1] : "";
        if (takesValue) ++i;
        // At this point -root always stores id 0. HackMain resolves the real window afterwards.
        if (name == "root" || name == "window" || name == "window-id") {
            const THackWindow window = name == "root"     ? THackWindow::Root
                                       : name == "window" ? THackWindow::OwnWindow
                                                          : THackWindow::WindowId;
            uint64_t id = 0;
            if (window == THackWindow::WindowId && !ParseWindowId(value, id)) {
                error = "-window-id: '" + value + "' is not a window id (decimal, or hexadecimal after 0x)";
                return false;
            }
            // A settings program may repeat what the command already says; only a contradiction is an error.
            if (windowGiven && (window != options.Window || id != options.WindowId)) {
                error = "only one of -root, -window-id and -window may be given";
                return false;
            }
            windowGiven = true;
            options.Window = window;
            options.WindowId = id;
        } else if (name == "display") {
            options.DisplayName = value;
        } else if (name == "center") {
            // When both -center and -move are given, the later one wins.
            options.MotionStyle = 0;
        } else if (name == "move") {
            options.MotionStyle = 1;
        } else if (name == "color") {
            TColor color = 0;
            if (!ParseClockColor(value, color)) {
                error = "-color: '" + value + "' is not a colour (a name such as red or clRed, #RRGGBB, or a number)";
                return false;
            }
            options.ClockColor = color;
        } else if (name == "fps" || name == "install" || name == "delay" || name == "visual") {
            // Options every hack accepts; nothing here depends on them.
        } else {
            // Any other argument ends the parse, including one without a dash.
            error = "unknown option '" + argument + "' (see velmora(6))";
            return false;
        }
    }
    return true;
}

const THackOptions* HackOptions()
{
    return gHackOptions;
}

void SetHackOptions(const THackOptions* options)
{
    gHackOptions = options;
}

int RunMotionStyle()
{
    if (gHackOptions && gHackOptions->MotionStyle) return *gHackOptions->MotionStyle;
    return ReadMotionStyle();
}

TColor RunClockColor()
{
    if (gHackOptions && gHackOptions->ClockColor) return *gHackOptions->ClockColor;
    return ReadClockColor();
}
