#include "ui/ProgramWindows.h"

#include "resources/ResourceIds.h"
#include "ui/FrmIntro.h"

#include <stdexcept>

namespace wingdock {

std::unique_ptr<PictureWindow> CreateProgramWindow(WindowKind kind) {
    switch (kind) {
    case WindowKind::Intro:
        return std::make_unique<FrmIntro>();
    // Stand-ins until the install windows exist: their caption and picture only.
    case WindowKind::FSX:
        return std::make_unique<PictureWindow>(L"Wingdock - FSX", IDP_INSTALL_FSX, std::span<const ControlLayout>{});
    case WindowKind::FS9:
        return std::make_unique<PictureWindow>(L"Wingdock - FS2004", IDP_INSTALL_FS9,
                                               std::span<const ControlLayout>{});
    }
    throw std::logic_error("unknown window kind");
}

}  // namespace wingdock
