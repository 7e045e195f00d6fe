#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class Text;

// An in-app file chooser on the popups' layer, in the popups' look: the
// sub-folders and the pictures (PNG and JPEG, by name) of one folder, with
// Up and Cancel. Tapping a folder lists it; tapping a picture closes the
// chooser and hands its path on; Cancel closes it and hands nothing on.
// Hidden names (a leading ".") and names that are not UTF-8 are not listed.
// Its rows are "Panel/List/Viewport/Content/<name>" (a folder's shown with a
// trailing "/"), its buttons "Panel/Buttons/Up" and "Panel/Buttons/Cancel".
class FileChooser : public Cloneable<FileChooser> {
public:
    using Chosen = std::function<void(const std::string& path)>;

    // Opens a chooser titled `title` on `folder`; `chosen` gets the picture's path.
    static FileChooser& Open(std::string title, std::filesystem::path folder, Chosen chosen);
    // The open chooser, if any.
    static FileChooser* Current();
    // The pictures folder of the desktop user: XDG_PICTURES_DIR from the
    // environment or from the user's user-dirs.dirs, else the home folder.
    static std::filesystem::path PicturesFolder();

    const std::filesystem::path& Folder() const { return m_folder; }
    // The listed names in order: folders first (each ending in "/"), then pictures.
    const std::vector<std::string>& Entries() const { return m_entries; }

    void Enter(const std::filesystem::path& folder);
    void Up();
    void Cancel();

private:
    void Choose(const std::filesystem::path& file);
    void Close();

    std::filesystem::path m_folder;
    std::vector<std::string> m_entries;
    Chosen m_chosen;
    Handle<Text> m_folderText;
    Handle<SceneObject> m_content;
};

} // namespace engine
