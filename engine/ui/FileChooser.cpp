/*
 * Builds a modal picture picker out of widgets on the popups' layer and keeps it in step with one
 * folder on disk. Open assembles the panel, stores handles to the parts that change, then calls
 * Enter, which reads the folder and replaces the path, the entries and the rows together. Row taps
 * come back as Enter or Choose, and Up goes through Enter as well. Choose and Cancel both end in
 * Close, which destroys the object the component sits on.
 */
#include "engine/ui/FileChooser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popups.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Current finds the open chooser by this name, so Open must create the root under it.
constexpr const char* ChooserName = "FileChooser";
constexpr Vec2 PanelSize {640, 620};
constexpr float Padding = 28, TitleHeight = 44, FolderHeight = 32, ButtonHeight = 60, RowHeight = 52, RowGap = 6;

// Bytes go in as unsigned char because tolower is undefined for negative values, which bytes of a
// multi-byte UTF-8 letter are where char is signed.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Judges by the extension alone, in any case ("IMG.JPG" passes); the contents are not looked at.
bool IsPicture(const fs::path& file)
{
    const std::string extension = Lower(file.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Refusing empty names also lets Enter call back() on every entry.
bool Listed(const std::string& name) { return !name.empty() && name[0] != '.' && IsValidUtf8(name); }

// An existing folder named by an absolute path; none otherwise.
std::optional<fs::path> ExistingFolder(const std::string& path)
{
    std::error_code error;
    // The error_code overload makes a missing or unreadable path a plain false instead of an
    // exception.
    if (path.empty() || !fs::path(path).is_absolute() || !fs::is_directory(path, error))
        return std::nullopt;
    return fs::path(path);
}

// XDG_PICTURES_DIR in the user's user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> UserDirsPictures(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path folder = config && fs::path(config).is_absolute() ? fs::path(config) : fs::path(home) / ".config";
    std::ifstream dirs(folder / "user-dirs.dirs");
    std::string line;
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    while (std::getline(dirs, line)) {
        // The key test comes first: it rules out an empty line, on which back() would be
        // undefined.
        if (!line.starts_with(key) || line.back() != '"')
            continue;
        // For XDG_PICTURES_DIR="$HOME/Pictures" the line has 33 characters and the key 18, so 33 -
        // 18 - 1 = 14 are kept: $HOME/Pictures without the closing quote.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME"))
            value = home + value.substr(5);
        // The first matching line decides, even when its folder does not exist.
        return ExistingFolder(value);
    }
    return std::nullopt;
}

} // namespace

fs::path FileChooser::PicturesFolder()
{
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"))
        if (auto folder = ExistingFolder(pictures))
            return *folder;
    const char* home = std::getenv("HOME");
    // A std::string must not be built from null, so an unset HOME becomes empty text, which
    // ExistingFolder refuses.
    const std::string homeText = home ? home : "";
    if (auto folder = UserDirsPictures(homeText))
        return *folder;
    if (auto folder = ExistingFolder(homeText))
        return *folder;
    return fs::path("/");
}

// Skips a chooser that is closed but still among the layer's children, waiting for its
// destruction.
FileChooser* FileChooser::Current()
{
    SceneObject& layer = Popups::Layer();
    for (std::size_t i = 0; i < layer.ChildCount(); ++i)
        if (SceneObject* child = layer.Child(i); child->Name() == ChooserName && !child->IsDestroyPending())
            return child->GetComponent<FileChooser>();
    return nullptr;
}

FileChooser& FileChooser::Open(std::string title, fs::path folder, Chosen chosen)
{
    const PopupLook& look = Popups::Look();
    SceneObject& layer = Popups::Layer();
    Engine::ConstructionScope scope(Engine::Current());
    SceneObject& root = layer.CreateChild(ChooserName);
    root.Rect().Stretch();
    root.AddComponent<Image>().color = look.overlay; // blocks taps beneath
    auto& chooser = root.AddComponent<FileChooser>();
    chooser.m_chosen = std::move(chosen);

    SceneObject& panel = WidgetBuilder::Panel(root, "Panel", look.panel);
    panel.Rect().Place({0.5f, 0.5f}, PanelSize);
    const float inner = PanelSize.x - 2 * Padding;
    WidgetBuilder::Label(panel, "Title", std::move(title), look.title).Rect().Place({0.5f, 1}, {inner, TitleHeight}, {0, -Padding}, {0.5f, 1});
    TextLook folderLook = look.message;
    // Three quarters of the message size but at least 12: 28 gives 21, while 14 gives 10 and is
    // raised to 12.
    folderLook.fontSize = std::max(12, look.message.fontSize * 3 / 4);
    folderLook.alignment = TextAnchor::MiddleLeft;
    SceneObject& folderText = WidgetBuilder::Label(panel, "Folder", "", folderLook);
    folderText.Rect().Place({0.5f, 1}, {inner, FolderHeight}, {0, -Padding - TitleHeight}, {0.5f, 1});
    folderText.GetComponent<Text>()->wrap = false;
    chooser.m_folderText = folderText.GetComponent<Text>();

    // 620 - 56 - 44 - 32 - 60 - 24 leaves 404. The 24 is split into 8 between folder line and list
    // and 16 between list and buttons.
    const float listHeight = PanelSize.y - 2 * Padding - TitleHeight - FolderHeight - ButtonHeight - 24;
    ScrollView list = WidgetBuilder::Scroll(panel, "List", ScrollAxes::Vertical, look.scroll, {inner, listHeight});
    list.root.Rect().Place({0.5f, 1}, {inner, listHeight}, {0, -Padding - TitleHeight - FolderHeight - 8}, {0.5f, 1});
    list.scroll.hideBarsThatFit = true;
    chooser.m_content = &list.content;

    SceneObject& buttons = panel.CreateChild("Buttons");
    buttons.Rect().Place({0.5f, 0}, {inner, ButtonHeight}, {0, Padding}, {0.5f, 0});
    const float width = (inner - 16) / 2;
    SceneObject& up = WidgetBuilder::Button(buttons, "Up", "Up", look.secondary, look.secondaryText, {width, ButtonHeight});
    up.Rect().Place({0, 0.5f}, {width, ButtonHeight}, {0, 0}, {0, 0.5f});
    up.GetComponent<Button>()->OnClick.Subscribe(chooser, &FileChooser::Up);
    SceneObject& cancel = WidgetBuilder::Button(buttons, "Cancel", "Cancel", look.primary, look.primaryText, {width, ButtonHeight});
    cancel.Rect().Place({1, 0.5f}, {width, ButtonHeight}, {0, 0}, {1, 0.5f});
    cancel.GetComponent<Button>()->OnClick.Subscribe(chooser, &FileChooser::Cancel);

    // Must come after the handles are set: Enter writes the path through m_folderText and builds
    // no rows without m_content.
    chooser.Enter(folder);
    return chooser;
}

// Also runs from a row's own click handler, where `folder` can be the path that handler holds. It
// is still read after the old rows are passed to Destroy, so this relies on Destroy leaving them
// alive for now.
void FileChooser::Enter(const fs::path& folder)
{
    std::vector<std::string> folders, pictures;
    std::error_code error;
    // A failed open or step sets `error` and ends the loop, keeping the names read so far. A
    // folder without read permission counts as empty, with no error.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!Listed(name))
            continue;
        // Kept apart from `error`, so that one entry whose kind cannot be read is skipped without
        // ending the listing.
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back(name + "/");
        else if (it->is_regular_file(kind) && IsPicture(it->path()))
            pictures.push_back(name);
    }
    if (error)
        Log::Info("FileChooser: a folder could not be listed whole: " + error.message());
    // Ignores case, so "apple.png" comes before "Banana.png"; names that differ only in case may
    // come in either order.
    auto byName = [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(pictures.begin(), pictures.end(), byName);
    m_folder = folder;
    m_entries = std::move(folders);
    m_entries.insert(m_entries.end(), pictures.begin(), pictures.end());
    // Listed checks only the names inside a folder; the starting path may still hold other bytes,
    // and then "?" is shown while m_folder keeps the real path.
    if (Text* shown = m_folderText.Get())
        shown->text = IsValidUtf8(folder.string()) ? folder.string() : std::string("?");

    SceneObject* content = m_content.Get();
    if (!content)
        return;
    // Walking by index works only while destroyed children keep their place in the list during the
    // loop.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        SceneObject::Destroy(content->Child(i));
    const PopupLook& look = Popups::Look();
    TextLook rowText = look.secondaryText;
    rowText.alignment = TextAnchor::MiddleLeft;
    rowText.fontStyle = FontStyle::Normal;
    Engine::ConstructionScope scope(Engine::Current());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string& name = m_entries[i];
        // The trailing "/" is what tells a folder from a picture in m_entries; no file name can
        // contain one.
        const bool isFolder = name.back() == '/';
        const std::string plain = isFolder ? name.substr(0, name.size() - 1) : name;
        // Named without the folder's "/", so that a path can name the row.
        SceneObject& row = WidgetBuilder::Button(*content, plain, name, look.secondary, rowText, {100, RowHeight});
        row.Rect().SetAnchors({0, 1}, {1, 1});
        row.Rect().SetPivot({0.5f, 1});
        row.Rect().SetSizeDelta({-8, RowHeight});
        // Rows are 52 + 6 = 58 apart, so row 3 starts at -174.
        row.Rect().SetAnchoredPosition({0, -static_cast<float>(i) * (RowHeight + RowGap)});
        if (SceneObject* label = row.FindChild("Text"))
            label->Rect().Stretch(16, 0, 12, 0);
        const fs::path target = folder / plain;
        // The target is captured by value, since the loop's locals are gone by the time of the
        // tap.
        row.GetComponent<Button>()->OnClick.Subscribe(Bind(this, [target, isFolder](FileChooser& chooser) {
            if (isFolder)
                chooser.Enter(target);
            else
                chooser.Choose(target);
        }));
    }
    content->Rect().SetSizeDelta({0, static_cast<float>(m_entries.size()) * (RowHeight + RowGap)});
    // Back to the top, or the new folder would open at the old one's scroll position.
    content->Rect().SetAnchoredPosition({0, 0});
}

void FileChooser::Up()
{
    // The parent of "/" is "/" itself, so the second test stops at the root.
    if (m_folder.has_parent_path() && m_folder.parent_path() != m_folder)
        Enter(m_folder.parent_path());
}

void FileChooser::Cancel() { Close(); }

void FileChooser::Choose(const fs::path& file)
{
    // Taken out before Close, so the callback runs from a local, with the chooser already closed,
    // and may open another one. An empty function is skipped because calling it would throw.
    Chosen chosen = std::move(m_chosen);
    Close();
    if (chosen)
        chosen(file.string());
}

void FileChooser::Close()
{
    // Destruction may still be pending after this call, so the overlay is switched off first.
    Owner().SetActive(false);
    SceneObject::Destroy(&Owner());
}

} // namespace engine
