# vesparol-preview as its user sees it: what reaches the library, the JSON, and the refusals.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(host ${EMULATOR} ${HOST})
set(whole_bed --set analysisMode=3)

# Checks PATH=VALUE pairs, such as regions.0.left=0, against the JSON in `out`.
function(expect_json)
  foreach(pair IN LISTS ARGN)
    string(REGEX MATCH "(.+)=(.+)" _ ${pair})
    set(expected ${CMAKE_MATCH_2})
    string(REPLACE . ";" path ${CMAKE_MATCH_1})
    string(JSON actual GET "${out}" ${path})
    expect_equal("${path}" "${actual}" ${expected})
  endforeach()
endfunction()

function(expect_refusal reason)
  run(${host} ${ARGN})
  expect_equal("The status of ${ARGN}" "${status}" 2)
  expect_equal("The output of ${ARGN}" "${out}" "")
  expect_match("The complaint about ${ARGN}" "${err}" "^vesparol-preview: [^\n]*${reason}[^\n]*\n$")
endfunction()

# Sets `log` to the library's log of one scan, and `pixel` to the last pixel of its input dump, as
# B, G, R in hexadecimal.
function(scan_with_diagnosis)
  file(REMOVE ${SCRATCH}/_AnalysisLog.txt ${SCRATCH}/_AnalysisInput.bmp)
  must_run(${CMAKE_COMMAND} -E env VESPAROL_REGISTRY=diagnosis.reg ${host} ${ARGN})
  file(READ ${SCRATCH}/_AnalysisLog.txt log)
  file(SIZE ${SCRATCH}/_AnalysisInput.bmp size)
  math(EXPR last "${size} - 3")
  file(READ ${SCRATCH}/_AnalysisInput.bmp pixel OFFSET ${last} HEX)
  return(PROPAGATE log pixel)
endfunction()

# Checks that the log has these lines, with "=" for each run of spaces.
function(expect_logged)
  foreach(pair IN LISTS ARGN)
    string(REPLACE = " +" line ${pair})
    expect_match("The log" "${log}" "${line}\r?\n")
  endforeach()
endfunction()

# Images of 80 x 100 pixels, which is more than one strip. As levels, "z" is 122, "d" 100, "A" 65.
string(REPEAT z 8000 gray)
string(REPEAT zdA 8000 colour)
file(WRITE ${SCRATCH}/gray.pgm "P5 80 100 255\n${gray}")
file(WRITE ${SCRATCH}/colour.ppm "P6 80 100 255\n${colour}")
file(WRITE ${SCRATCH}/short.ppm "P6 80 100 255\n${gray}")
file(WRITE ${SCRATCH}/deep.pgm "P5 40 100 65535\n${gray}")
file(WRITE ${SCRATCH}/bench.tcf "TovaskConfig\n>AM 3\n")
file(WRITE ${SCRATCH}/diagnosis.reg [[REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Orbelline\Vistachromelab\AnalysisLog]
"analysis"=dword:00000001
"bitmaps"=dword:00000001
"Pathname"="./"
]])

# ---- What reaches the library.

# 256 * (level / 255)^2.2 is 12.7, 32.6 and 50.6.
scan_with_diagnosis(colour.ppm)
expect_equal("The pixel without its gamma" ${pixel} 0c2032)
expect_logged(photoMode=0 analysisMode=1 resolution=75 scannerLidColor=240 scannerUseKVA=0)

scan_with_diagnosis(--linear --find negatives --set 66=200 colour.ppm)
expect_equal("The linear pixel" ${pixel} 41647a)
expect_logged(scannerUseKVA=1 photoNegative=1 scannerLidColor=200)

scan_with_diagnosis(--set resolution=60 --dpi 50 --find document gray.pgm)
expect_equal("The gray pixel" ${pixel} 323232)
expect_logged(photoMode=1 resolution=60)

scan_with_diagnosis(--find slides --model Bench --selector 7 --config bench.tcf colour.ppm)
expect_logged(scannerUseKVA=1 photoNegative=0 >S=240=Bench >X=0=1=7 >AM=3)

# ---- The answer. The switches are off again, so no file may appear.

file(REMOVE ${SCRATCH}/_AnalysisLog.txt)
must_run(${host} ${whole_bed} colour.ppm)
expect_json(regionCount=1 orientation=0 blankPage=0 fullBedResult=1 templateType=0
  regions.0.left=0 regions.0.top=0 regions.0.right=79 regions.0.bottom=99 regions.0.skew=0
  regions.0.type=0 regions.0.colourType=3)
string(JSON type TYPE "${out}" analysisMs)
expect_equal("The type of analysisMs" ${type} NUMBER)
if(out MATCHES "polygon|interframeGaps" OR EXISTS ${SCRATCH}/_AnalysisLog.txt)
  message(SEND_ERROR "A polygon, a gap or a log that nobody asked for:\n${out}")
endif()

must_run(${host} ${whole_bed} gray.pgm)
expect_json(regions.0.colourType=2)

# A size that the image does not have must not send the library past the samples.
must_run(${host} ${whole_bed} --set width=2000 --set depth=24 gray.pgm)
expect_json(regionCount=1)

# The overlay is an image of the same size that the host reads back.
file(REMOVE ${SCRATCH}/overlay.png)
must_run(${host} ${whole_bed} --overlay overlay.png gray.pgm)
must_run(${host} ${whole_bed} overlay.png)
expect_json(regions.0.right=79 regions.0.bottom=99)

# ---- Every name in the public header is known to --set.

file(STRINGS ${SOURCE_DIR}/include/vesparol/parameters.h lines REGEX "^  [A-Za-z0-9]+ = [0-9]+,")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([A-Za-z0-9]+) = (3[789]|4[04]|6[89]|7[3478]),")
    expect_refusal("refers to memory" --set ${CMAKE_MATCH_1}=1 gray.pgm)
  elseif(line MATCHES "^  ([A-Za-z0-9]+) = ")
    list(APPEND settings --set ${CMAKE_MATCH_1}=0)
  endif()
endforeach()
expect_match("The names" "${settings}" scannerLidColor)
must_run(${host} ${settings} gray.pgm)

# ---- Help and refusals.

must_run(${host} --help)
expect_match("The help" "${out}" "^usage: vesparol-preview")

expect_refusal("no image")
expect_refusal("more than one" gray.pgm gray.pgm)
expect_refusal("no option '--fast'" --fast gray.pgm)
expect_refusal("needs a value" gray.pgm --dpi)
expect_refusal("'75x'" --dpi 75x gray.pgm)
expect_refusal("'0'" --dpi 0 gray.pgm)
expect_refusal("'cats'" --find cats gray.pgm)
expect_refusal("NAME=VALUE" --set 5 gray.pgm)
expect_refusal("NAME=VALUE" --set width=4294967296 gray.pgm)
expect_refusal("no parameter 'colour'" --set colour=1 gray.pgm)
expect_refusal("no parameter '100'" --set 100=1 gray.pgm)
expect_refusal("refers to memory" --set 74=1 gray.pgm)
expect_refusal("cannot read 'absent.png'" absent.png)
expect_refusal("cannot read 'bench.tcf'" bench.tcf)
expect_refusal("cut short" short.ppm)
expect_refusal("8-bit" deep.pgm)
expect_refusal("cannot read '.'" --config . gray.pgm)
expect_refusal("cannot write 'absent/overlay.png'" --overlay absent/overlay.png gray.pgm)
