# Writes a C++ source that puts the bytes of a bundle's resource archive into the library section
# the micro-services framework reads (".us_resources").
#   cmake -DARCHIVE=<zip> -DOUTPUT=<cpp> -P EmbedBundleResources.cmake
file(READ "${ARCHIVE}" hex HEX)
string(LENGTH "${hex}" length)
if(length EQUAL 0)
  message(FATAL_ERROR "${ARCHIVE} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${ARCHIVE}: the bundle's resources.\n"
  "extern const unsigned char vnBundleResources[];\n"
  "__attribute__((section(\".us_resources\"), used)) const unsigned char vnBundleResources[] = {\n"
  "    ${bytes}\n};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
