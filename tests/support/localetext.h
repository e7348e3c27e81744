#pragma once

#include <QString>

// A time of day as Qt's locale data writes it in the United States, from its
// plain form "6:53:19 PM": the space before AM or PM becomes the one that
// data puts there, a narrow no-break space since Qt 6.5.
QString usTime(const char *plain);
