-- The ten tables of the delivered Kelmora.ABS. Ids are assigned by the engine
-- (AUTOINCREMENT: never 0, never reused). Names sort without regard to ASCII case.
CREATE TABLE Gruppa (
    ID_Gruppa INTEGER PRIMARY KEY AUTOINCREMENT,
    Name_Gruppa TEXT,
    Icon_Gruppa INTEGER
);
CREATE TABLE Pass (
    ID_Pass INTEGER PRIMARY KEY AUTOINCREMENT,
    Svyz_Gruppa INTEGER,
    Akkaunt TEXT COLLATE NOCASE,
    Logined TEXT,
    Password TEXT,
    Kommentariy TEXT,
    Clock TEXT,
    Data TEXT
);
-- The entry list reads ids and accounts only, of all entries or of one group:
-- this index holds both (ids are the row ids), so the list never reads the table.
CREATE INDEX Pass_Gruppa_Akkaunt ON Pass (Svyz_Gruppa, Akkaunt);
CREATE TABLE Web_Pass (
    ID_Web INTEGER PRIMARY KEY AUTOINCREMENT,
    Name_Web TEXT,
    SvyzW_Pass INTEGER
);
CREATE INDEX Web_Pass_Svyz ON Web_Pass (SvyzW_Pass);
CREATE TABLE Mail_Pass (
    ID_Mail INTEGER PRIMARY KEY AUTOINCREMENT,
    Name_Mail TEXT,
    SvyzM_Pass INTEGER
);
CREATE INDEX Mail_Pass_Svyz ON Mail_Pass (SvyzM_Pass);
CREATE TABLE BLOCK (
    BLOCK_PASS TEXT,
    PODSKAZ TEXT
);
CREATE TABLE Book (
    ID_Book INTEGER PRIMARY KEY AUTOINCREMENT,
    Surname TEXT COLLATE NOCASE,
    Name TEXT COLLATE NOCASE,
    Patronymic TEXT,
    City TEXT,
    Street TEXT,
    House TEXT,
    Housing TEXT,
    Apartment TEXT,
    Comments TEXT,
    Photo BLOB
);
CREATE TABLE HomePhone (
    ID_HPhone INTEGER PRIMARY KEY AUTOINCREMENT,
    Home_Phone TEXT,
    Book_HPhone INTEGER
);
-- Every row change of the address book reads a contact's values of all five channels by their link.
CREATE INDEX HomePhone_Book ON HomePhone (Book_HPhone);
CREATE TABLE WorkPhone (
    ID_WPhone INTEGER PRIMARY KEY AUTOINCREMENT,
    Work_Phone TEXT,
    Book_WPhone INTEGER
);
CREATE INDEX WorkPhone_Book ON WorkPhone (Book_WPhone);
CREATE TABLE CellPhone (
    ID_CPhone INTEGER PRIMARY KEY AUTOINCREMENT,
    Cell_Phone TEXT,
    Book_CPhone INTEGER
);
CREATE INDEX CellPhone_Book ON CellPhone (Book_CPhone);
CREATE TABLE Mail_Book (
    ID_Mail INTEGER PRIMARY KEY AUTOINCREMENT,
    Name_Mail TEXT,
    Book_Mail INTEGER
);
CREATE INDEX Mail_Book_Book ON Mail_Book (Book_Mail);
CREATE TABLE ICQ_Book (
    ID_ICQ INTEGER PRIMARY KEY AUTOINCREMENT,
    Name_ICQ TEXT,
    Book_ICQ INTEGER
);
CREATE INDEX ICQ_Book_Book ON ICQ_Book (Book_ICQ);
