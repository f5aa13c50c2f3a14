# cmake -DIN=file -DOUT=file.gz -DGZIP=gzip -P gzip.cmake
# Compresses as Debian wants it (-9n): no name or time stamp inside, so the same input always gives
# the same bytes and a rebuilt package matches the last one.
execute_process(COMMAND ${GZIP} -9n -c ${IN} OUTPUT_FILE ${OUT}.tmp RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "gzip could not compress ${IN}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
