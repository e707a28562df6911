#include "ui/InstallWindows.h"

#include "resources/ResourceIds.h"

namespace wingdock {

// The FSX window's add-on lists sit 8 pixels lower than the FS2004 window's.
const SimulatorVariant Fs9WindowVariant{L"Wingdock - FS2004", L"DirFS9", &Fs2004Profile, IDP_INSTALL_FS9, 0};
const SimulatorVariant FsxWindowVariant{L"Wingdock - FSX", L"DirFSX", &FsxProfile, IDP_INSTALL_FSX, 8};

}  // namespace wingdock
