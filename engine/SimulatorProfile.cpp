#include "engine/SimulatorProfile.h"

namespace wingdock {

const SimulatorProfile Fs2004Profile{
    Simulator::FS2004,
    L"\\Gauges\\", L"\\Gauges\\",
    L"\\Effects\\", L"\\Effects\\",
    L"texture\\", L"texture\\",
    L"\\Aircraft\\",
};

const SimulatorProfile FsxProfile{
    Simulator::FSX,
    L"\\Gauges\\", L"\\Gauges\\",
    L"\\Effects\\", L"\\Effects\\",
    L"texture\\", L"texture\\",
    L"\\SimObjects\\Airplanes\\",
};

}  // namespace wingdock
