#pragma once
// The C interface of the lenders' conditions and comparison library libdmr_data.so. The
// program loads it by file name and binds the entry points by name, or by ordinal through the
// table DMR_DATA_ENTRIES (ordinals 1 to 4, in that order).

#ifdef __cplusplus
extern "C" {
#endif

#if defined(DMR_DATA_BUILDING)
#define DMR_DATA_API __attribute__((visibility("default")))
#else
#define DMR_DATA_API
#endif

// Ordinal 3. `kind` in: 1 mortgage, 2 building-society loan, 3 life-insurance loan; out: 1 when
// the user took a lender's conditions (they are then written into the record), 2 when the
// dialog was cancelled. `*credit` points to the caller's credit record of that kind
// (domora::MortgageCredit, BuildingSavingsCredit or LifeInsuranceCredit). `path` is the
// directory of the conditions file "dmr_db.dat", ending in '/'.
DMR_DATA_API void SHOWTHEDATABASE(unsigned char* kind, void** credit, const char* path);
// Ordinal 4: brings the open conditions dialog to the front.
DMR_DATA_API void SHOWMYSELFDATABASE(void);
// Ordinal 1: the price comparison of "dmr_obj.dat" in the current directory, run modally.
DMR_DATA_API void OBJEKTEVERGLEICHEN(void);
// Ordinal 2: brings the open comparison dialog to the front.
DMR_DATA_API void SHOWMYSELF(void);

typedef void (*DmrDataFunction)(void);

struct DmrDataEntry {
    unsigned ordinal;
    const char* name;
    DmrDataFunction function; // cast to the entry point's own type before calling
};

#define DMR_DATA_ENTRY_COUNT 4
// The entry points in ordinal order.
DMR_DATA_API extern const struct DmrDataEntry DMR_DATA_ENTRIES[DMR_DATA_ENTRY_COUNT];

#ifdef __cplusplus
}
#endif
