/*
 * Fills the world's scene registry by running the three group registrations in turn.
 */
#include "devtools/samples/SampleScenes.h"

void RegisterSampleScenes(engine::World& world) {
    RegisterDemoCarScenes(world);
    RegisterShellAndMediaScenes(world);
    RegisterTestScenes(world);
}
