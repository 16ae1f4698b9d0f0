#include "mainwin/windowchoices.h"

std::vector<const FormatDescriptor *> windowFormats()
{
    std::vector<const FormatDescriptor *> offered;
    for (const FormatDescriptor &descriptor : formatDescriptors()) {
        if (descriptor.inWindow)
            offered.push_back(&descriptor);
    }
    return offered;
}

const CodeTexts &codeTextsOf(MarkupFormat format)
{
    const FormatDescriptor &descriptor = formatDescriptor(format);
    return descriptor.inWindow ? *descriptor.texts : *windowFormats().front()->texts;
}

std::vector<const BlendDescriptor *> windowBlends()
{
    std::vector<const BlendDescriptor *> offered;
    for (const BlendDescriptor &descriptor : blendDescriptors()) {
        if (descriptor.inWindow)
            offered.push_back(&descriptor);
    }
    return offered;
}
