#pragma once
// The install window's controls as their classes, by their places in its layout table
// (SimulatorLayout): the window reaches them through these slots, so a misspelt control does
// not compile. The table is made for each variant as the program runs; a test holds these
// slots to the table of both variants.

#include "ui/toolkit/Layout.h"

namespace wingdock {

class ClickRegion;
class DriveList;
class FolderList;
class TextLink;

struct SimulatorControlSlots {
    ControlSlot<FolderList> rootList;
    ControlSlot<TextLink> installedAddonsLink;
    ControlSlot<DriveList> addonDrive;
    ControlSlot<FolderList> addonFolder;
    ControlSlot<ClickRegion> install;
    ControlSlot<ClickRegion> banner;
};

inline constexpr SimulatorControlSlots kSimulatorControls{
    .rootList = {0},
    .installedAddonsLink = {1},
    .addonDrive = {2},
    .addonFolder = {3},
    .install = {4},
    .banner = {5},
};

}  // namespace wingdock
