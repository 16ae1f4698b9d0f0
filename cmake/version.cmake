# One version for everything. project() names the version; the release date goes with it.
# The code reads both from the generated version.h (target fwr_version); the package, the
# manual pages, the AppStream release history and the Windows version block read the same
# variables.
set(FADEWRIGHT_RELEASE_DATE 1997-12-10) # the day PROJECT_VERSION was released, ISO 8601
# The program's identity on the desktop: the desktop entry's and the AppStream file's name.
set(FADEWRIGHT_APP_ID example.brisklane.Fadewright)

# Four version parts, as the Windows version block and QCoreApplication's version want them.
foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        set(FADEWRIGHT_VERSION_${part} 0)
    else()
        set(FADEWRIGHT_VERSION_${part} ${PROJECT_VERSION_${part}})
    endif()
endforeach()
set(FADEWRIGHT_VERSION_FULL
    "${FADEWRIGHT_VERSION_MAJOR}.${FADEWRIGHT_VERSION_MINOR}.${FADEWRIGHT_VERSION_PATCH}.${FADEWRIGHT_VERSION_TWEAK}")

# The release date as seconds since 1970 (midnight UTC): generated files carry it instead of
# the build time, so a rebuild gives the same bytes.
if(NOT FADEWRIGHT_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([01][0-9])-([0-3][0-9])$")
    message(FATAL_ERROR "FADEWRIGHT_RELEASE_DATE must be YYYY-MM-DD, not \"${FADEWRIGHT_RELEASE_DATE}\"")
endif()
# "1" prefixed and 100 taken off again, so that "08" is not read as an octal number.
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "1${CMAKE_MATCH_2} - 100")
math(EXPR _day "1${CMAKE_MATCH_3} - 100")
# Days since 1970-01-01 in the proleptic Gregorian calendar, counted from March so that the
# leap day falls at the end of a year.
if(_month LESS_EQUAL 2)
    math(EXPR _year "${_year} - 1")
endif()
math(EXPR _era "${_year} / 400")
math(EXPR _yearOfEra "${_year} - ${_era} * 400")
math(EXPR _dayOfYear "(153 * ((${_month} + 9) % 12) + 2) / 5 + ${_day} - 1")
math(EXPR _dayOfEra
     "${_yearOfEra} * 365 + ${_yearOfEra} / 4 - ${_yearOfEra} / 100 + ${_dayOfYear}")
math(EXPR FADEWRIGHT_RELEASE_EPOCH "(${_era} * 146097 + ${_dayOfEra} - 719468) * 86400")

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set; borrow it for the release date.
set(_savedEpoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${FADEWRIGHT_RELEASE_EPOCH})
string(TIMESTAMP _isoCheck "%Y-%m-%d" UTC)
# For Debian changelogs (RFC 5322).
string(TIMESTAMP FADEWRIGHT_RELEASE_DATE_MAIL "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(_savedEpoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
else()
    set(ENV{SOURCE_DATE_EPOCH} "${_savedEpoch}")
endif()
if(NOT _isoCheck STREQUAL FADEWRIGHT_RELEASE_DATE)
    message(FATAL_ERROR "FADEWRIGHT_RELEASE_DATE ${FADEWRIGHT_RELEASE_DATE} is no calendar day")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)
add_library(fwr_version INTERFACE)
target_include_directories(fwr_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
