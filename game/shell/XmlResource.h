#pragma once

#include <string>

namespace pugi {
class xml_document;
}

// The resource of that plain or qualified name as an XML document, parsed on first use, with
// one reference added; none when it is missing or is not readable XML. The holder gives it
// back with ZAR::ReleaseLoadedObject.
pugi::xml_document* AcquireXmlResource(const std::string& name);
