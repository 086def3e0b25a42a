#include "ListDialogs.h"

namespace framework {

ListDialogMakers &listDialogMakers()
{
    // This single instance is built on first call and shared by the registering dialogs and every
    // list window.
    static ListDialogMakers makers;
    return makers;
}

} // namespace framework
