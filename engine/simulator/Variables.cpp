/*
 * Keeps the single process-wide Variables and the helpers that fill and read it. LoadProfile
 * overwrites all seven segments at once, and both root helpers pick FsxRoot for FSX and Fs9Root
 * for FS2004.
 */
#include "engine/simulator/Variables.h"

#include "engine/simulator/SimulatorProfile.h"

namespace wingdock {

Variables& TheVariables() {
    // Built on its first call; only that construction is thread-safe, and reading or writing its
    // fields takes no lock.
    static Variables variables;
    return variables;
}

void LoadProfile(Variables& variables, const SimulatorProfile& profile) {
    variables.GaugesFrom = profile.GaugesFrom;
    variables.GaugesTo = profile.GaugesTo;
    variables.EffectsFrom = profile.EffectsFrom;
    variables.EffectsTo = profile.EffectsTo;
    variables.TextureFrom = profile.TextureFrom;
    variables.TextureTo = profile.TextureTo;
    variables.AircraftTo = profile.AircraftTo;
}

// Picks the field by reference with the conditional, so the other simulator's root stays as it
// was.
void RecordRoot(Variables& variables, Simulator simulator, const std::wstring& root) {
    (simulator == Simulator::FSX ? variables.FsxRoot : variables.Fs9Root) = root;
}

const std::wstring& RecordedRoot(const Variables& variables, Simulator simulator) {
    return simulator == Simulator::FSX ? variables.FsxRoot : variables.Fs9Root;
}

}  // namespace wingdock
