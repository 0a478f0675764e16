#pragma once

// A German locale for tests of number reading: it writes 12,5 for 12.5.

namespace vendrimoor::test {

// Makes de_DE.UTF-8 the C library's locale (LC_ALL). Where the system has not installed it,
// it is compiled from the system's locale sources (Debian's locales package) into a
// directory of this process's own, named by LOCPATH. False when neither works.
bool UseGermanLocale();

} // namespace vendrimoor::test
