// The user of the shared scenarios (tests/scenarios/User.h) on the web back
// end: real keys and pointer moves given by the browser's driver to the
// page's own elements, and what the page shows read from the elements. The
// page's side of it is WebUser.js.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/web/WebPeers.h"
#include "tests/scenarios/User.h"

namespace {

// What the user does, the test waiting meanwhile: while it waits the page
// runs the program's handlers, and their message boxes and dialogs wait in
// their turn (WebUser.js).
EM_ASYNC_JS(char*, js_user_act, (const char* verb, const char* arguments), {
    return allocateUTF8(await Module.kalvoshUser.act(UTF8ToString(verb), UTF8ToString(arguments)));
});
// What the page shows, read at once.
EM_JS(char*, js_user_read, (const char* verb, const char* arguments), {
    return allocateUTF8(Module.kalvoshUser.read(UTF8ToString(verb), UTF8ToString(arguments)));
});

std::string Taken(char* made)
{
    std::string text = made;
    std::free(made);
    return text;
}

// A JSON array of the arguments.
class Arguments {
public:
    Arguments& operator<<(int number)
    {
        Separate();
        text_ += std::to_string(number);
        return *this;
    }
    Arguments& operator<<(const std::string& string)
    {
        Separate();
        text_ += '"';
        for (const char c : string) {
            if (c == '"' || c == '\\') text_ += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                text_ += "\\u00" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
                continue;
            }
            text_ += c;
        }
        text_ += '"';
        return *this;
    }
    std::string Text() const { return text_ + "]"; }

private:
    void Separate() { text_ += text_.size() > 1 ? "," : ""; }
    std::string text_ = "[";
};

// The fields of a line apart by tabs, the empty ones too.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The page answers in lines of fields; a line that begins with "E" is a
// fault of the test's, the other lines say what was shown.
std::vector<std::vector<std::string>> Lines(const std::string& answer)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(answer);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields[0] == "E") {
            ADD_FAILURE() << (fields.size() > 1 ? fields[1] : "the page's user failed");
            continue;
        }
        lines.push_back(fields);
    }
    return lines;
}

std::vector<std::vector<std::string>> Act(const char* verb, const Arguments& arguments)
{
    return Lines(Taken(js_user_act(verb, arguments.Text().c_str())));
}

std::string Read(const char* verb, const Arguments& arguments)
{
    return Taken(js_user_read(verb, arguments.Text().c_str()));
}

int ReadNumber(const char* verb, const Arguments& arguments) { return std::atoi(Read(verb, arguments).c_str()); }

Place ReadPlace(const char* verb, const Arguments& arguments)
{
    Place place{};
    std::istringstream(Read(verb, arguments)) >> place.left >> place.top >> place.width >> place.height;
    return place;
}

const char* KeyName(Key key)
{
    switch (key) {
    case Key::Tab: return "Tab";
    case Key::Enter: return "Enter";
    case Key::Escape: return "Escape";
    case Key::Space: return "Space";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::PageUp: return "PageUp";
    case Key::PageDown: return "PageDown";
    case Key::Home: return "Home";
    case Key::End: return "End";
    }
    return "";
}

class WebUser : public User {
public:
    void Activate(TForm& form) override
    {
        if (!form.Visible()) form.Show();
        Act("activate", Arguments() << ElementOf(form));
    }

    // The replies go to the page, which answers each modal window as it
    // comes up: a box with its key, the save dialog with the name typed, the
    // browser's picker with the file picked.
    Shown Choose(char dropDownKey, char commandKey, std::vector<Reply> replies) override
    {
        Arguments arguments;
        arguments << std::string(1, dropDownKey) << std::string(1, commandKey);
        for (const Reply& reply : replies) {
            switch (reply.kind) {
            case Reply::TypeFileName: arguments << "name" << reply.fileName; break;
            case Reply::CancelFileDialog: arguments << "cancel" << ""; break;
            case Reply::AnswerBox: arguments << "box" << KeyName(reply.key); break;
            }
        }
        Shown shown;
        std::size_t used = 0;
        for (const auto& line : Act("choose", arguments)) {
            if (line[0] == "used") used = static_cast<std::size_t>(std::atoi(line.at(1).c_str()));
            if (line[0] == "file" && line.size() >= 4) shown.fileDialogs.push_back({line[1], line[2], line[3]});
            if (line[0] == "box" && line.size() >= 6)
                shown.boxes.push_back({line[1], line[2], line[3] == "1", std::atoi(line[4].c_str()), line[5]});
        }
        if (used < replies.size()) repliesLeft_ = true;
        return shown;
    }

    void Press(Key key) override { Act("press", Arguments() << KeyName(key)); }
    void Click(TControl& control) override { Act("click", Arguments() << ElementOf(control)); }
    void CloseBox(TForm& form) override { Act("closeBox", Arguments() << ElementOf(form)); }

    void DragByCaption(TForm& form, int dx, int dy) override
    {
        Act("dragByCaption", Arguments() << ElementOf(form) << dx << dy);
    }

    void ClickTrough(TScrollBar& bar, Side side) override
    {
        Act("clickTrough", Arguments() << ElementOf(bar) << (side == Side::AfterTheThumb ? 1 : -1));
    }

    void DragThumb(TScrollBar& bar, int stepPixels, int steps, const std::function<void()>& atEachStep) override
    {
        Act("holdThumb", Arguments() << ElementOf(bar));
        for (int step = 1; step <= steps; ++step) {
            Act("moveHeld", Arguments() << ElementOf(bar) << step * stepPixels);
            atEachStep();
        }
        Act("release", Arguments());
    }

    bool IsActive(const TForm& form) override { return Read("isActive", Arguments() << ElementOf(form)) == "1"; }
    bool HasFocus(const TControl& control) override
    {
        return Read("hasFocus", Arguments() << ElementOf(control)) == "1";
    }
    std::string CaptionOf(const TForm& form) override { return Read("caption", Arguments() << ElementOf(form)); }
    std::string TextOf(const TControl& control) override { return Read("text", Arguments() << ElementOf(control)); }
    bool IsShown(const TControl& control) override { return Read("isShown", Arguments() << ElementOf(control)) == "1"; }
    Place ClientAreaOf(const TForm& form) override { return ReadPlace("clientArea", Arguments() << ElementOf(form)); }
    Place FrameOf(const TForm& form) override { return ReadPlace("frame", Arguments() << ElementOf(form)); }
    Place ScreenArea() override { return ReadPlace("screenArea", Arguments()); }

    Colour ColourShownAt(const TControl& control, int x, int y) override
    {
        int red = 0, green = 0, blue = 0;
        std::istringstream(Read("colourAt", Arguments() << ElementOf(control) << x << y)) >> red >> green >> blue;
        return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
    }

    Place PlaceOf(const TControl& control) override { return ReadPlace("place", Arguments() << ElementOf(control)); }
    int FontHeightOf(const TControl& control) override { return ReadNumber("fontHeight", Arguments() << ElementOf(control)); }

    std::vector<std::pair<std::string, std::vector<std::string>>> MenuBarOf(const TForm& form) override
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> bar;
        std::istringstream in(Read("menuBar", Arguments() << ElementOf(form)));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields = Fields(line);
            bar.emplace_back(fields.front(), std::vector<std::string>(fields.begin() + 1, fields.end()));
        }
        return bar;
    }

    bool FilesHaveFullPaths() override { return false; }
    bool AllRepliesUsed() override { return !repliesLeft_; }

private:
    bool repliesLeft_ = false;
};

}  // namespace

std::unique_ptr<User> MakeUser() { return std::make_unique<WebUser>(); }
