# Assembles the static site: the page's own files, the core module, the libraries
# from npm, the method pages the desktop program shows, and the service worker
# with the list of every file it keeps for offline use.
#   cmake -DSOURCE=<repo> -DCORE=<dir of core.js> -DSITE=<output> -P MakeSite.cmake
foreach(var SOURCE CORE SITE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSite.cmake needs -D${var}=...")
  endif()
endforeach()
set(modules ${SOURCE}/web/node_modules)
foreach(file uplot/dist/uPlot.iife.min.js uplot/dist/uPlot.min.css fflate/umd/index.js)
  if(NOT EXISTS ${modules}/${file})
    message(FATAL_ERROR "${modules}/${file} is missing: run `npm ci` in ${SOURCE}/web (./dev web build does)")
  endif()
endforeach()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/vendor ${SITE}/method)
file(GLOB page_files ${SOURCE}/web/site/*)
list(FILTER page_files EXCLUDE REGEX "/sw\\.js$")
file(COPY ${page_files} DESTINATION ${SITE})
file(COPY ${CORE}/core.js ${CORE}/core.wasm ${CORE}/core-file.js DESTINATION ${SITE})
file(COPY ${modules}/uplot/dist/uPlot.iife.min.js ${modules}/uplot/dist/uPlot.min.css DESTINATION ${SITE}/vendor)
configure_file(${modules}/fflate/umd/index.js ${SITE}/vendor/fflate.js COPYONLY)
file(GLOB method_files ${SOURCE}/shell/method/*.html ${SOURCE}/shell/method/*.css ${SOURCE}/shell/method/*.png
     ${SOURCE}/shell/method/*.svg)
file(COPY ${method_files} DESTINATION ${SITE}/method)
configure_file(${SOURCE}/packaging/fatigue-labs.svg ${SITE}/icon.svg COPYONLY)

# The service worker's cache: every file but itself and the module for file://
# (a served site uses core.js and core.wasm), named after the site's content.
file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM site_files core-file.js)
list(SORT site_files)
set(listing "")
set(hashes "")
foreach(f ${site_files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${h}${f}")
  string(APPEND listing "  '${f}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 12 version)
file(READ ${SOURCE}/web/site/sw.js worker)
string(REPLACE "SITE_VERSION" "${version}" worker "${worker}")
string(REPLACE "SITE_FILES" "[\n  './',\n${listing}]" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")
