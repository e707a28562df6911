/*
 * Builds add-on folders and simulator roots on disk for installer tests, then judges what an
 * install left behind. MakeAddon writes a list of entries through the TestFiles helpers, and
 * MakeSampleAddon feeds it a fixed add-on. MissingFromInstall compares that add-on against the
 * root: its Effects and top-level Gauges files against the copies, and its whole tree against the
 * aircraft folder that AircraftFolder derives from the profile.
 */
#include "support/AddonFixture.h"

#include "support/TestFiles.h"

#include <windows.h>

#include <vector>

namespace wingdock::fixtures {
namespace {

// Takes the text after the last backslash, so "C:\\t\\Trainer" gives "Trainer". With no backslash,
// npos + 1 wraps to 0 and the whole string is kept.
std::wstring NameOf(const std::wstring& folder) { return folder.substr(folder.find_last_of(L'\\') + 1); }

}  // namespace

std::wstring AircraftFolder(const std::wstring& root, const SimulatorProfile& profile) {
    std::wstring folder = root + std::wstring(profile.AircraftTo);
    // Drops the segment's last character, the trailing backslash the header promises is gone.
    folder.pop_back();
    return folder;
}

std::vector<AddonFile> AsAddon(const std::map<std::wstring, std::string>& files) {
    std::vector<AddonFile> addon;
    // A std::map iterates in key order, so entries come out sorted by path, and each one's
    // attributes stay 0.
    for (const auto& [path, content] : files) {
        addon.push_back({path, content});
    }
    return addon;
}

void MakeAddon(const std::wstring& folder, const std::vector<AddonFile>& files) {
    MakeFolders(folder);
    for (const AddonFile& file : files) {
        const std::wstring path = folder + L"\\" + file.path;
        // An entry ending in a backslash only creates that folder, minus the backslash, and writes
        // no file.
        if (file.path.ends_with(L'\\')) {
            MakeFolders(path.substr(0, path.size() - 1));
            continue;
        }
        WriteTextFile(path, file.content);
        // The file has to exist before its attributes can be set, so this comes after the write.
        if (file.attributes != 0) {
            SetAttributes(path, file.attributes);
        }
    }
}

void MakeSampleAddon(const std::wstring& folder) {
    // Gauges\\extras holds a gauge that an install must not flatten into the simulator's Gauges
    // folder.
    MakeAddon(folder, {{L"aircraft.cfg", "[fltsim.0]\ntitle=Wingdock Trainer\n"},
                       {L"model\\trainer.mdl", "model"},
                       {L"texture\\trainer_t.bmp", "texture"},
                       {L"Effects\\fx_trainer_smoke.fx", "[Library Effect]\n"},
                       {L"Effects\\texture\\fx_trainer_smoke.bmp", "smoke"},
                       {L"Gauges\\trainer_panel.gau", "gauge"},
                       {L"Gauges\\extras\\trainer_extra.gau", "extra gauge"}});
}

void MakeSimulatorRoot(const std::wstring& root, const SimulatorProfile& profile) {
    // The folders and program file each simulator's own setup installs.
    const bool fsx = profile.simulator == Simulator::FSX;
    const std::vector<std::wstring> folders =
        fsx ? std::vector<std::wstring>{L"SimObjects\\Airplanes",
                                        L"SimObjects\\Rotorcraft",
                                        L"Effects\\texture",
                                        L"Gauges",
                                        L"Scenery",
                                        L"Sound",
                                        L"Texture"}
            : std::vector<std::wstring>{L"Aircraft", L"Addon Scenery", L"Effects\\texture", L"Gauges", L"Modules",
                                        L"Scenery",  L"Sound",         L"Texture"};
    for (const std::wstring& folder : folders) {
        MakeFolders(root + L"\\" + folder);
    }
    // The program file holds only the two bytes "MZ".
    WriteTextFile(root + (fsx ? L"\\fsx.exe" : L"\\fs9.exe"), "MZ");
}

std::wstring MissingFromInstall(const std::wstring& root, const SimulatorProfile& profile,
                                const std::wstring& addonFolder) {
    const struct {
        std::wstring copy;
        std::wstring original;
    } files[] = {
        {root + L"\\Effects\\texture\\fx_trainer_smoke.bmp", addonFolder + L"\\Effects\\texture\\fx_trainer_smoke.bmp"},
        {root + L"\\Effects\\fx_trainer_smoke.fx", addonFolder + L"\\Effects\\fx_trainer_smoke.fx"},
        {root + L"\\Gauges\\trainer_panel.gau", addonFolder + L"\\Gauges\\trainer_panel.gau"},
    };
    for (const auto& file : files) {
        // A missing copy reads differently from an existing original, so it is reported.
        if (ReadTextFile(file.copy) != ReadTextFile(file.original)) {
            return L"missing or different: " + file.copy;
        }
    }
    // Catches the extra gauge either flattened into Gauges or copied there with its subfolder.
    if (PathExists(root + L"\\Gauges\\trainer_extra.gau") || PathExists(root + L"\\Gauges\\extras")) {
        return L"a file of the add-on's Gauges subfolder reached " + root + L"\\Gauges";
    }
    const std::wstring aircraft = AircraftFolder(root, profile) + L"\\" + NameOf(addonFolder);
    // The aircraft folder must hold the add-on's entire tree, Effects and Gauges included, not
    // only the aircraft files.
    if (!FolderAt(aircraft) || TreeOf(aircraft) != TreeOf(addonFolder)) {
        return L"the aircraft folder is missing or incomplete: " + aircraft;
    }
    // An empty string means nothing is missing.
    return {};
}

}  // namespace wingdock::fixtures
