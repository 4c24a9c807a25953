# Values the build hands to the program as defaults of its settings.

# Key phrase of the "ReZ.cfg" scrambler (14 characters). Files written with one phrase
# can be read only with the same one; the environment variable DOMORA_REZ_KEY_PHRASE
# overrides it at run time.
set(DOMORA_REZ_KEY_PHRASE "DomoraDatexJ94" CACHE STRING "Key phrase of the ReZ.cfg scrambler")
string(LENGTH "${DOMORA_REZ_KEY_PHRASE}" _domora_key_length)
if(NOT _domora_key_length EQUAL 14 OR DOMORA_REZ_KEY_PHRASE MATCHES "[\"\\\\]")
  message(FATAL_ERROR "DOMORA_REZ_KEY_PHRASE must be 14 characters without quotes or backslashes")
endif()
