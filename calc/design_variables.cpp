/*
 * Keeps the shared record in a function-local static, built on the first call.
 */
#include "design_variables.h"

namespace ledbuck {

DesignVariables& ProgramDesignVariables()
{
    static DesignVariables record;
    return record;
}

} // namespace ledbuck
