#pragma once

#include "HostedPlugin.h"

namespace host
{
/** Shows the plug-in's window until the user closes it, with the generated recording looping silently through it.

    It prints where the editor lies on the screen, each parameter, and each change of one that the host sees.
*/
void showWindow (HostedPlugin&);
} // namespace host
