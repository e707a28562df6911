#pragma once
// Whether a download is a livery (a repaint): one or more "texture.X" folders (perhaps
// with model.X, panel.X or sound.X) for an aircraft the user has, and no aircraft of its
// own. It may be bare, wrapped in folders, or laid out like the simulator's folders
// (SimObjects\Airplanes\<aircraft>\texture.X, Aircraft\<aircraft>\texture.X). A painter
// who ships the aircraft's whole aircraft.cfg beside the folders, with no model and no
// flight model, ships a livery too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/addon/AddonTree.h"
#include "engine/livery/LiveryEntries.h"
#include "engine/simulator/Simulator.h"

namespace wingdock {

struct LiveryDownload {
    std::wstring dataRoot;                       // the folder holding the livery's folders, relative to the tree
    std::vector<std::wstring> folders;           // the livery's folders there (texture.X, model.X...), by name
    std::optional<std::wstring> aircraftFolder;  // the aircraft its layout names, by folder name
    EntrySearch entries;                         // the [fltsim.N] entries found in its text files
    std::vector<std::wstring> leftOut;           // its text files and anything else not installed, relative to the tree

    // X of each of its texture.X folders, in the order of `folders`: what texture= names.
    std::vector<std::wstring> Textures() const;
};

// True for "texture.X", "model.X", "panel.X" and "sound.X" (X not empty; letter case ignored).
bool IsLiveryFolderName(std::wstring_view name);

// X of the folder name "texture.X" (X not empty; letter case ignored); nothing for any other name.
std::optional<std::wstring> TextureNamed(std::wstring_view folder);

// The livery in `tree`, when it is one; nothing when it is not. Reads the tree only.
// Throws SystemError when a folder of it can't be read.
std::optional<LiveryDownload> RecogniseLivery(const AddonTree& tree, Simulator simulator);

}  // namespace wingdock
