// runtime_types.h as the first and only include: a record, a typed argument and a handler context.
#include "runtime_types.h"

DialogRecord TypesAloneRecord;
TypedArgument TypesAloneArgument = ArgTextRef(nullptr);
uint32_t TypesAloneMessage() {
    return HandlerContext.Message == RTM_CONTROL ? static_cast<uint32_t>(IDM_TILE) : WM_COMMAND;
}
