// The connected patches of the work map, and what their sizes say about the things on the bed.

#pragma once

#include <span>
#include <vector>

#include "imagelib/core/context.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

// Replaces m_components by the patches of m_workMap that are more than dust, and says whether there
// are any. A map without foreground leaves the list as it is.
bool TraceBedComponents(VardenmorContext& context);

// Drops those that are far too small to be an item of their own.
void RemoveCrumbs(std::vector<VardenmorComponent>& components, int dpi);

// There is at least one, and none is less than half as large as another.
bool AreUniformInSize(std::span<const VardenmorComponent> components);

// Sets m_nonText on those that are wider or taller than half an inch, and clears it on the others.
// Returns how many are left as text.
int FlagLargeComponents(std::span<VardenmorComponent> components, Resolution dpi);

}  // namespace vesparol::imagelib
