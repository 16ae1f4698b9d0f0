#include "fade/linebreak.h"

std::string_view lineBreak(MarkupFormat)
{
    // One rule for every format: readers of each take the code a line at a time (a json array,
    // a chat line, a terminal line), and HTML shows the line end as a space.
    return "\n";
}
