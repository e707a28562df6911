#pragma once
// What the check of an aircraft found that would keep it from loading or flying right, as
// a value: what kind of problem, in which aircraft, where, and about what. The windows word
// it for the user; the check never does.

#include <string>

namespace wingdock {

enum class FindingKind {
    NoVariations,        // aircraft.cfg has no [fltsim.0]
    NumberingGap,        // where: the missing section; name: the first one the simulator won't see
    NoTitle,             // where: the section
    TitleRepeated,       // where: the section; name: the title; detail: the other section with it
    TitleElsewhere,      // where: the section; name: the title another aircraft has
    SimNotLookedFor,     // name: the sim= value; reason: why it is no file name
    NoFlightModel,       // name: the .air file; detail: the sim= value
    KeyNotFollowed,      // name: the key's value; detail: "key=value"; reason: why it is no folder name
    FolderNotFollowed,   // name: the folder the key leads to; detail: "key=value"; reason
    MissingFolder,       // name: the folder; detail: "key=value" that names it
    ConfigTooLarge,      // where: the configuration file
    ConfigUnreadable,    // where: the configuration file; reason: what is wrong with it
    NoModel,             // where: the model folder, which holds neither model.cfg nor a .mdl
    NoNormalModel,       // where: the model folder, whose model.cfg names no normal= model
    ModelNotLookedFor,   // where: the model folder; name: the model; detail: "key=name"; reason
    MissingModel,        // where: the model folder; name: the .mdl; detail: "key=name"
    ModelForOtherSimulator,  // where: the model folder; name: the .mdl; detail: its form type (MDLX, PV20, PV44)
    AliasNotFollowed,    // where: the folder that borrows; name: the alias; detail: the file it is in; reason
    AliasMissing,        // where: the folder that borrows; name: the folder it names
    AliasCircle,         // where: the folder that borrows; detail: the chain of aliases
    GaugeNotLookedFor,   // where: the panel folder (and whence borrowed); name: the gauge; reason
    GaugeMissing,        // where: the panel folder (and whence borrowed); name: the gauge
    GaugeOnlyAsLibrary,  // as GaugeMissing, but it is there as a .dll, which the simulator doesn't load
    TextureFallbackMissing,  // where: the texture folder; name: the fallback as written; detail: where it leads
    XmlGaugeMissing,     // where: the panel folder; name: "folder!gauge", whose folder lacks gauge.xml; detail: whence borrowed
};

struct Finding {
    FindingKind kind = FindingKind::NoVariations;
    std::wstring aircraft;  // the aircraft folder's name
    std::wstring where{};   // the file, folder or section it is about, inside the aircraft
    std::wstring name{};    // what is missing or can't be used
    std::wstring detail{};  // more about it: the key that names it, the other section, the chain
    std::wstring reason{};  // why a path was not followed, or why a file can't be read

    bool operator==(const Finding&) const = default;
};

}  // namespace wingdock
