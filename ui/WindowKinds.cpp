#include "ui/WindowKinds.h"

#include "ui/IntroWindow.h"
#include "ui/SimulatorWindowVariants.h"

#include <stdexcept>

namespace wingdock {

std::unique_ptr<PictureWindow> CreateProgramWindow(WindowKind kind) {
    switch (kind) {
    case WindowKind::Intro:
        return std::make_unique<FrmIntro>();
    case WindowKind::FSX:
        return std::make_unique<FrmFSX>();
    case WindowKind::FS9:
        return std::make_unique<FrmFS9>();
    }
    throw std::logic_error("unknown window kind");
}

}  // namespace wingdock
