#include "ui/SimulatorWindowVariants.h"

#include "resources/WindowPictures.h"

namespace wingdock {

const SimulatorVariant Fs9WindowVariant{
    .caption = L"Wingdock - FS2004",
    .rootListName = L"DirFS9",
    .profile = &Fs2004Profile,
    .pictureId = IDP_INSTALL_FS9,
    .addonListsOffset = 0,
};

const SimulatorVariant FsxWindowVariant{
    .caption = L"Wingdock - FSX",
    .rootListName = L"DirFSX",
    .profile = &FsxProfile,
    .pictureId = IDP_INSTALL_FSX,
    .addonListsOffset = 8,  // the FSX window's add-on lists sit 8 pixels lower than the FS2004 window's
};

}  // namespace wingdock
