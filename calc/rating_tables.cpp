#include "rating_tables.h"

namespace ledbuck {

double VoltageRating(double vin)
{
    if (vin < 31)
        return 40;
    if (vin < 51)
        return 60;
    return 100;
}

double DiodeCurrentRating(double peakCurrent)
{
    if (peakCurrent < 2.601)
        return 3;
    if (peakCurrent < 4.601)
        return 6;
    return 10;
}

double OutputCapacitor(double iled)
{
    if (iled < 0.50001)
        return 47;
    if (iled < 1.00001)
        return 100;
    // 470 uF starts strictly above 2.00001 A.
    if (iled <= 2.00001)
        return 220;
    return 470;
}

} // namespace ledbuck
