-- The local cache of what the service returned. Run at every start: it only creates what is missing.
-- Column names are the record field names. Ordinary rowid tables, so rows come back in insertion order
-- when a query has no ORDER BY. Index names contain "_idx": the sign-out wipe passes over them.

CREATE TABLE IF NOT EXISTS reservation (
    tesselCode TEXT,
    reservationId TEXT,
    reservationNameId TEXT,
    checkInDateRaw TEXT,
    checkOutDateRaw TEXT,
    cancellationPolicy TEXT,
    confirmationNumber TEXT,
    nightsCount INTEGER,
    guestsCount INTEGER,
    roomsCount INTEGER,
    guestName TEXT,
    roomPreferences TEXT,
    propertyImageURL TEXT,
    status TEXT,
    roomNumber TEXT,
    isMultipage INTEGER,
    checkinEligible REAL,
    checkoutEligible REAL,
    doNotMove INTEGER,
    isCheckedIn INTEGER,
    bookedCheckOutTime REAL,
    bookedTaxiPickupTime REAL
);

CREATE TABLE IF NOT EXISTS property (
    tesselCode TEXT,
    name TEXT,
    address TEXT,
    city TEXT,
    state TEXT,
    zip TEXT,
    brandName TEXT,
    hotelWebsiteURL TEXT,
    defaultCheckInTime TEXT,
    defaultCheckOutTime TEXT,
    isRequestAnItemEnabled INTEGER,
    isOrderMealEnabled INTEGER,
    isTransportationEnabled INTEGER,
    isValetServiceEnabled INTEGER,
    isHotelInformationEnabled INTEGER,
    isContactHotelEnabled INTEGER,
    isLuggageAssistanceEnabled INTEGER,
    isUberEnabled INTEGER,
    email TEXT,
    smsPhoneNumber TEXT,
    phoneNumber TEXT,
    regionalPhoneNumber TEXT,
    latitude TEXT,
    longitude TEXT,
    valetResponseTimeMinutes INTEGER,
    luggageResponseTimeMinutes INTEGER,
    checkOutTimeIncrementMinutes INTEGER,
    timeZone TEXT
);
CREATE INDEX IF NOT EXISTS property_tesselCode_idx ON property (tesselCode);

CREATE TABLE IF NOT EXISTS pointOfInterest (
    tesselCode TEXT,
    name TEXT,
    latitude TEXT,
    longitude TEXT,
    radiusMeters INTEGER
);

CREATE TABLE IF NOT EXISTS room (
    roomNumber TEXT,
    type TEXT,
    roomDescription TEXT,
    imageUrl TEXT
);

CREATE TABLE IF NOT EXISTS roomAttribute (
    tesselCode TEXT,
    roomAttributeId TEXT,
    name TEXT,
    displayOrder INTEGER
);

CREATE TABLE IF NOT EXISTS roomToRoomAttribute (
    roomNumber TEXT,
    roomAttributeId TEXT
);
CREATE INDEX IF NOT EXISTS roomToRoomAttribute_room_idx ON roomToRoomAttribute (roomNumber, roomAttributeId);
CREATE INDEX IF NOT EXISTS roomToRoomAttribute_attribute_idx ON roomToRoomAttribute (roomAttributeId, roomNumber);

CREATE TABLE IF NOT EXISTS item (
    tesselCode TEXT,
    code TEXT,
    name TEXT,
    itemDescription TEXT,
    popularityRank INTEGER,
    purchaseType TEXT,
    maxOrder INTEGER
);
CREATE INDEX IF NOT EXISTS item_tesselCode_idx ON item (tesselCode, code);

CREATE TABLE IF NOT EXISTS category (
    tesselCode TEXT,
    name TEXT,
    displayOrder INTEGER
);
CREATE INDEX IF NOT EXISTS category_tesselCode_idx ON category (tesselCode, displayOrder);

CREATE TABLE IF NOT EXISTS itemToCategory (
    tesselCode TEXT,
    categoryDisplayOrder INTEGER,
    itemCode TEXT
);
CREATE INDEX IF NOT EXISTS itemToCategory_category_idx ON itemToCategory (tesselCode, categoryDisplayOrder);

CREATE TABLE IF NOT EXISTS itemRequest (
    tesselCode TEXT,
    reservationNameId TEXT,
    itemCode TEXT,
    quantity INTEGER,
    status TEXT,
    displayOrder INTEGER
);
CREATE INDEX IF NOT EXISTS itemRequest_reservationNameId_idx ON itemRequest (reservationNameId);
